// The browser game as players keep it: installable (its manifest, icons and service worker
// pass the browser's own installability check), started again with the network gone after one
// visit, and a new build served taken at the start after the one that finds it, never a file
// of two builds in one page; and a browser that cannot run the game says so in words.
// Run by scripts/test after scripts/web build; the page is build/web (WEB_SITE overrides).
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Browser, sleep } = require('./Browser');
const { serve } = require('./StaticServer');
const { Game } = require('./Game');
const { site, shots, buildOf, assertBuilt, nextBuild } = require('./Site');

const phone = { width: 360, height: 800, scale: 3 };
let server, browser, game, profile, scratch, port;
const first = () => buildOf(site);

function loaded() {
  // Every file the page loaded from this site, by path.
  return browser.eval(`performance.getEntriesByType('resource').map((e) => new URL(e.name))
    .filter((u) => u.origin === location.origin).map((u) => u.pathname)`);
}

async function pageBuild() {
  return browser.eval('document.querySelector(\'meta[name="velmora-build"]\').content');
}

async function caches() {
  return browser.eval('caches.keys()');
}

before(async () => {
  assertBuilt();
  fs.mkdirSync(shots, { recursive: true });
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-pwa-'));
  profile = path.join(scratch, 'profile');
  server = await serve(site, { gzip: true });
  port = server.port;
  browser = await Browser.launch({ profile });
  await browser.openPage(server.url, phone);
  game = new Game(browser);
  await game.ready();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

test('the first visit installs the build for offline play without fetching it twice', async () => {
  await browser.waitFor('!!navigator.serviceWorker.controller', { what: 'the service worker in control' });
  await browser.waitFor(`caches.keys().then((k) => k.includes('velmora-${first()}'))`, { what: 'the build in its cache' });
  assert.deepEqual(await caches(), [`velmora-${first()}`]);
  // The game's files were fetched once, for the page; the cache took them from there.
  for (const file of ['velmora.js', 'velmora.wasm', 'velmora.data']) {
    const wanted = server.requests.filter((p) => p === `/${first()}/${file}`).length;
    assert.equal(wanted, 1, `${file} was fetched ${wanted} times`);
  }
  // The browser finds it installable: a manifest with a name, portrait, the theme colour and
  // icons of the right sizes, and a worker that serves the page offline.
  const manifest = await browser.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const data = JSON.parse(manifest.data);
  assert.equal(data.short_name, '维尔莫拉农场');
  assert.equal(data.orientation, 'portrait');
  assert.equal(data.display, 'standalone');
  assert.equal(data.theme_color, '#7cc35b');
  assert.deepEqual(data.icons.map((i) => i.sizes), ['192x192', '512x512', '512x512']);
  const { installabilityErrors } = await browser.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  // The icons are the farm's own pictures, of the sizes they claim.
  const icon = await browser.eval(`new Promise((done) => { const i = new Image();
    i.onload = () => done([i.naturalWidth, i.naturalHeight]); i.src = 'icons/icon-512.png'; })`);
  assert.deepEqual(icon, [512, 512]);
  fs.copyFileSync(path.join(site, 'icons', 'icon-512.png'), path.join(shots, 'app-icon-512.png'));
});

test('with the network gone the game starts again from what the first visit kept, and plays', async () => {
  await game.tap('PrivacePanel/okButton');
  await game.waitHidden('PrivacePanel/okButton');
  await game.tap('startButton');
  await game.waitHidden('startButton');
  await game.tap('FieldPane0/unlockButton');
  await game.waitHidden('FieldPane0/lockPane');
  await browser.waitFor('Module.VelmoraSave.upToDate()', { what: 'the save stored' });
  await server.close();
  server = null;
  await browser.reload();
  await game.ready();
  assert.equal(await browser.eval(`fetch('build.txt?' + Date.now(), {cache: 'no-store'}).then(() => 'online', () => 'offline')`),
               'offline', 'the network is still there');
  assert.equal(await pageBuild(), first());
  await game.tap('startButton');
  await game.waitHidden('startButton');
  assert.equal(await game.find('FieldPane0/lockPane'), null, 'the farm was not kept');
  // Swipes across the coin mark collect (the helper may start a line as the finger comes: the
  // player listens and swipes again).
  let coins = 0;
  for (let attempt = 0; attempt < 4 && coins === 0; attempt++) {
    await game.waitShownListening('FieldPane0/produceCoinMark', 10000);
    await game.swipeAcross('FieldPane0/produceCoinMark');
    const start = Date.now();
    while ((coins = Number(await game.text('coinText'))) === 0 && Date.now() - start < 2500) await sleep(100);
  }
  assert.ok(coins > 0, 'nothing was collected offline');
  fs.writeFileSync(path.join(shots, 'offline.png'), await browser.screenshot());
});

test('a new build served is fetched in the background and taken at the next start, whole', async () => {
  const next = path.join(scratch, 'next');
  const id = nextBuild(site, next);
  server = await serve(next, { gzip: true, port });
  // This start still runs the kept build; meanwhile the new one is fetched and takes over.
  await browser.reload();
  await game.ready();
  assert.equal(await pageBuild(), first());
  await browser.waitFor(`caches.keys().then((k) => k.length === 1 && k[0] === 'velmora-${id}')`,
                        { timeoutMs: 30000, what: 'the new build in the only cache' });
  await browser.reload();
  await game.ready();
  assert.equal(await pageBuild(), id);
  const files = await loaded();
  assert.ok(files.includes(`/${id}/velmora.wasm`), files.join(' '));
  assert.deepEqual(files.filter((f) => f.includes(first())), [], 'a file of the old build was loaded');
  // The farm goes on in the new build.
  await game.tap('startButton');
  await game.waitHidden('startButton');
  assert.equal(await game.find('FieldPane0/lockPane'), null);
});

test('a browser that lacks what the game needs is told so in words, not a blank page', async () => {
  const other = await Browser.launch();
  try {
    await other.openPage(server.url + '?browser-check=fail', phone);
    const shown = await other.eval(`(() => { const e = document.getElementById('unsupported');
      return getComputedStyle(e).display !== 'none' ? e.innerText : ''; })()`);
    assert.match(shown, /Chrome 112、Firefox 121、Safari 18\.2/);
    assert.match(shown, /This browser cannot run the game/);
    // Nothing of the game was fetched for it.
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(await other.eval("typeof Module.calledRun"), 'undefined');
    assert.equal(await other.eval(`performance.getEntriesByType('resource').some((e) => /velmora\\.(js|wasm|data)/.test(e.name))`), false);
    fs.writeFileSync(path.join(shots, 'unsupported-browser.png'), await other.screenshot());
    // A browser that has it all passes the check and plays.
    await other.navigate(server.url);
    await new Game(other).ready();
  } finally {
    await other.close();
  }
});
