// The web build's floating-point charconv (src/platform/web/shim) against this machine's
// libstdc++: the same program built both ways prints the same conversions, so numbers the
// game writes into a save or onto the screen read the same in the browser as on the desktop.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const top = path.join(__dirname, '..', '..');
const out = path.join(top, 'build', 'web-check');

test('to_chars and from_chars for float and double agree with libstdc++', () => {
  fs.mkdirSync(out, { recursive: true });
  const source = path.join(__dirname, 'charconv_check.cpp');
  execFileSync('g++', ['-std=c++20', '-O1', '-o', path.join(out, 'charconv_native'), source]);
  execFileSync('em++', ['-std=c++20', '-O1', '-isystem', path.join(top, 'src', 'platform', 'web', 'shim'),
    '-o', path.join(out, 'charconv_web.js'), source], { env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
  const native = execFileSync(path.join(out, 'charconv_native')).toString();
  const web = execFileSync(process.execPath, ['--no-experimental-fetch', path.join(out, 'charconv_web.js')]).toString();
  const a = native.split('\n'), b = web.split('\n');
  assert.ok(a.length > 50, 'the check printed too little');
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    assert.equal(b[i], a[i], `line ${i + 1} differs`);
  }
});
