// The built site as the browser tests find it: its build, and a copy of it as the next build
// a host would serve (the same game under a build of its own), for the service worker's update.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const site = process.env.WEB_SITE || path.join(__dirname, '..', '..', 'build', 'web');
const shots = process.env.WEB_SHOTS || path.join(__dirname, '..', '..', 'build', 'web-shots');

function buildOf(root) {
  return fs.readFileSync(path.join(root, 'build.txt'), 'utf8').trim();
}

function assertBuilt() {
  if (!fs.existsSync(path.join(site, 'build.txt')) ||
      !fs.existsSync(path.join(site, buildOf(site), 'velmora.wasm'))) {
    throw new Error(`no page in ${site}: run scripts/web build`);
  }
}

// A copy of `root` in `dir` with its files moved to a new build's folder and every mention of
// the old build (the page, the service worker, build.txt) naming the new one.
function nextBuild(root, dir) {
  const old = buildOf(root);
  const id = crypto.createHash('sha256').update(old + ' next').digest('hex').slice(0, 16);
  fs.cpSync(root, dir, { recursive: true });
  fs.renameSync(path.join(dir, old), path.join(dir, id));
  for (const name of ['index.html', 'sw.js', 'build.txt']) {
    const file = path.join(dir, name);
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').split(old).join(id));
  }
  return id;
}

module.exports = { site, shots, buildOf, assertBuilt, nextBuild };
