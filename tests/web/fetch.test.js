// The web request of the page (FetchWebClient over the browser's fetch) against an https
// server of the test's own on loopback: the online settings arrive and change the game (the
// idle ad comes after the served time), an answer over the size cap is refused, and so is an
// answer that a redirect brought from an http address.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const https = require('https');
const os = require('os');
const path = require('path');
const { Browser, sleep } = require('./Browser');
const { serve } = require('./StaticServer');
const { Game } = require('./Game');

const { site } = require('./Site');
let page, secure, plain, dir;
const served = [];

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-fetch-'));
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', path.join(dir, 'key.pem'),
    '-out', path.join(dir, 'cert.pem'), '-days', '2', '-subj', '/CN=localhost',
    '-addext', 'subjectAltName=DNS:localhost,IP:127.0.0.1'], { stdio: 'ignore' });
  page = await serve(site);
  const answer = (req, res) => {
    served.push(req.url);
    const headers = { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain' };
    if (req.url === '/settings') {
      res.writeHead(200, headers);
      res.end('NoTouchFullScreenTime:4\r\n');
    } else if (req.url === '/huge') {
      res.writeHead(200, headers);  // no length announced: counted as it streams
      res.write('NoTouchFullScreenTime:4\r\n');
      res.end('#'.repeat(70 * 1024));
    } else if (req.url === '/to-http') {
      res.writeHead(302, { ...headers, Location: `http://127.0.0.1:${plain.address().port}/settings` });
      res.end();
    } else {
      res.writeHead(404, headers);
      res.end();
    }
  };
  secure = https.createServer({ key: fs.readFileSync(path.join(dir, 'key.pem')), cert: fs.readFileSync(path.join(dir, 'cert.pem')) }, answer);
  plain = http.createServer(answer);
  await new Promise((r) => secure.listen(0, '127.0.0.1', r));
  await new Promise((r) => plain.listen(0, '127.0.0.1', r));
});

after(async () => {
  await page.close();
  secure.close();
  plain.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

// A new player with the online settings at `route`; gives the browser once on the farm.
async function play(route) {
  const browser = await Browser.launch({ args: ['--ignore-certificate-errors'] });
  const url = `https://127.0.0.1:${secure.address().port}${route}`;
  await browser.openPage(`${page.url}?online-config-url=${encodeURIComponent(url)}`);
  const game = new Game(browser);
  await game.ready();
  await game.tap('PrivacePanel/okButton');
  await game.waitHidden('PrivacePanel/okButton');
  await game.tap('startButton');
  await game.waitHidden('startButton');
  return { browser, game };
}

test('the online settings arrive through fetch: the idle ad comes after the served four seconds', async () => {
  const { browser, game } = await play('/settings');
  try {
    await game.waitShown('HouseAdInterstitial', 12000);
    // Our ad network draws its overlay over the page as in the window.
    await sleep(500);
    const shots = process.env.WEB_SHOTS || path.join(__dirname, '..', '..', 'build', 'web-shots');
    fs.mkdirSync(shots, { recursive: true });
    fs.writeFileSync(path.join(shots, 'idle-ad.png'), await browser.screenshot());
    assert.ok(served.includes('/settings'));
    assert.ok(browser.console.some((l) => /answer: NoTouchFullScreenTime:4/.test(l)), browser.console.join('\n'));
  } finally {
    await browser.close();
  }
});

test('an answer over 64 KiB is refused and the defaults hold', async () => {
  const { browser, game } = await play('/huge');
  try {
    await browser.waitFor('true');
    await sleep(7000);
    assert.ok(served.includes('/huge'));
    assert.equal(await game.find('HouseAdInterstitial'), null, 'the refused settings were used');
    assert.ok(browser.console.some((l) => /the answer is longer than 65536 bytes/.test(l)), browser.console.join('\n'));
  } finally {
    await browser.close();
  }
});

test('an answer a redirect brought from an http address is refused', async () => {
  const { browser } = await play('/to-http');
  try {
    const start = Date.now();
    const refused = (l) => /OnlineConfig: (the answer came from an address that is not https|Failed to fetch)/.test(l);
    while (!browser.console.some(refused) && Date.now() - start < 8000) await sleep(100);
    assert.ok(served.includes('/to-http'));
    assert.ok(browser.console.some(refused), browser.console.join('\n'));
    assert.ok(!browser.console.some((l) => /answer: /.test(l)), 'the http answer was used');
  } finally {
    await browser.close();
  }
});
