// The web build in headless Chromium: a new player's first minutes played with touches on the
// page (privacy notice, start, unlock, collect, upgrade), checked by the game's own UI dump and
// by the pixels on screen; sound after the first touch; the save through a reload, a reload in
// the middle of play and a browser killed outright. Run by scripts/test after scripts/web build;
// the page is build/web (WEB_SITE overrides).
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Browser, sleep } = require('./Browser');
const { serve } = require('./StaticServer');
const { Game } = require('./Game');

const { site, shots, assertBuilt } = require('./Site');
const phone = { width: 360, height: 800, scale: 3 };  // 1080 x 2400 device pixels

let server, browser, game, profile;

async function launch() {
  browser = await Browser.launch({ profile });
  await browser.openPage(server.url, phone);
  game = new Game(browser);
  await game.ready();
}

function problems() {
  return browser.console.filter((l) => /EXCEPTION|Aborted|\[error\] (fonts|audio)|RuntimeError/.test(l));
}

before(async () => {
  assertBuilt();
  fs.mkdirSync(shots, { recursive: true });
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-profile-'));
  server = await serve(site);
  await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

test('the privacy notice fills a phone screen at its pixel ratio, and no sound plays before a touch', async () => {
  const canvas = await browser.eval('[Module.canvas.width, Module.canvas.height]');
  assert.deepEqual(canvas, [1080, 2400]);
  const ok = await game.waitShown('PrivacePanel/okButton');
  assert.equal(await game.text('PrivacePanel/okButton'), '同意');
  const image = await game.screen();
  assert.equal(image.width, 1080);
  fs.writeFileSync(path.join(shots, 'privacy.png'), await browser.screenshot());
  // The picture is drawn: the farm around the notice has many colours, the button is green.
  assert.ok(game.regionOf(image, { rect: [0, 0, 1080, 1920] }).colours > 50, 'the page looks blank');
  const button = game.regionOf(image, ok);
  assert.ok(button.g > button.r + 20 && button.g > button.b + 20, `the 同意 button is not green: ${JSON.stringify(button)}`);
  await sleep(500);
  assert.equal(await game.audioSamples(), 0, 'sound played before the first touch');
  assert.deepEqual(problems(), []);
});

test('first minutes by touch: accept, start, unlock, collect by swipes, upgrade; sound flows after the first touch', async () => {
  const body = await game.waitShown('PrivacePanel/pane/bodyText');
  const before = game.regionOf(await game.screen(), body);
  await game.tap('PrivacePanel/okButton');
  await game.waitHidden('PrivacePanel/okButton');
  // Browsers start sound only on a touch: now it flows.
  await browser.waitFor('_velmora_audio_samples() > 1000', { timeoutMs: 5000, what: 'sound after the first touch' });
  // Where the notice's text stood on its pale paper, the start screen shows now.
  await sleep(500);
  const after = game.regionOf(await game.screen(), body);
  const moved = Math.hypot(after.r - before.r, after.g - before.g, after.b - before.b);
  assert.ok(moved > 30, `the notice is still drawn (${JSON.stringify(before)} -> ${JSON.stringify(after)})`);

  await game.tap('startButton');
  await game.waitHidden('startButton');
  await game.waitShown('coinText');
  assert.equal(await game.text('coinText'), '0');
  assert.equal(await game.text('FieldPane0/unlockText'), '0');
  await game.tap('FieldPane0/unlockButton');
  await game.waitHidden('FieldPane0/lockPane');
  fs.writeFileSync(path.join(shots, 'first-field.png'), await browser.screenshot());

  // Swipes across the bouncing coin mark collect what the field produced.
  // (The helper may start a line just as the finger comes: the player listens and swipes again.)
  let coins = 0;
  for (let i = 0; i < 8; i++) {
    let now = coins;
    for (let attempt = 0; attempt < 4 && now <= coins; attempt++) {
      await game.waitShownListening('FieldPane0/produceCoinMark', 10000);
      await game.swipeAcross('FieldPane0/produceCoinMark');
      const start = Date.now();
      while ((now = Number(await game.text('coinText'))) <= coins && Date.now() - start < 2500) await sleep(100);
    }
    assert.ok(now > coins, `swipes across the coin mark collected nothing (coins ${now})`);
    coins = now;
  }
  await game.tap('upgradeSwitch');
  await game.waitShown('FieldPane0/upgradeButton');
  assert.equal(await game.text('FieldPane0/seedCountText'), '数量：1');
  await game.tap('FieldPane0/upgradeButton');
  const start = Date.now();
  while ((await game.text('FieldPane0/seedCountText')) !== '数量：2' && Date.now() - start < 5000) await sleep(100);
  assert.equal(await game.text('FieldPane0/seedCountText'), '数量：2');
  fs.writeFileSync(path.join(shots, 'upgrade.png'), await browser.screenshot());
  await game.tap('upgradeCloseButton');
  await game.waitShown('upgradeSwitch');
  assert.deepEqual(problems(), []);
});

test('the canvas follows a rotation and a resize at the device pixel ratio', async () => {
  const sizes = [{ width: 800, height: 360, scale: 3 }, { width: 412, height: 915, scale: 2.625 }, phone];
  for (const v of sizes) {
    await browser.send('Emulation.setDeviceMetricsOverride', { width: v.width, height: v.height, deviceScaleFactor: v.scale, mobile: true });
    browser.viewport = v;
    const want = [Math.floor(v.width * v.scale), Math.floor(v.height * v.scale)];
    await browser.waitFor(`Module.canvas.width === ${want[0]} && Module.canvas.height === ${want[1]}`,
                          { timeoutMs: 5000, what: `a ${want.join(' x ')} canvas` });
    // The game draws at the new size: the HUD is on screen and takes a touch where it shows.
    const before = await game.frames();
    await browser.waitFor(`_velmora_frames() > ${before + 5}`, { timeoutMs: 5000, what: 'frames after the resize' });
    assert.ok(await game.find('upgradeSwitch'), `no HUD at ${want.join(' x ')}`);
  }
  fs.writeFileSync(path.join(shots, 'after-rotation.png'), await browser.screenshot());
  await game.tap('upgradeSwitch');
  await game.waitShown('FieldPane0/upgradeButton');
  await game.tap('upgradeCloseButton');
  await game.waitShown('upgradeSwitch');
});

test('a second finger is ignored while the first is down', async () => {
  const upgrade = await game.waitShownListening('upgradeSwitch');
  const first = game.toPage(540, 1840);  // ground between the bottom buttons
  const second = game.centre(upgrade);
  const point = (p, id) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 });
  await browser.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(first, 1)] });
  await sleep(100);
  await browser.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(first, 1), point(second, 2)] });
  await sleep(100);
  await browser.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [point(first, 1)] });
  await sleep(100);
  await browser.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(600);
  assert.equal(await game.find('FieldPane0/upgradeButton'), null, 'the second finger pressed 升级');
  // One finger alone presses it.
  await game.tap('upgradeSwitch');
  await game.waitShown('FieldPane0/upgradeButton');
  await game.tap('upgradeCloseButton');
  await game.waitShown('upgradeSwitch');
});

test('a hidden page runs no frames and saves; shown again, it goes on', async () => {
  const setHidden = (hidden) => browser.eval(`(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' });
    document.dispatchEvent(new Event('visibilitychange'));
    return true;
  })()`);
  await game.waitShownListening('FieldPane0/produceCoinMark', 10000);
  await game.swipeAcross('FieldPane0/produceCoinMark');
  await setHidden(true);
  try {
    const frozen = await game.frames();
    await sleep(1000);
    assert.equal(await game.frames(), frozen, 'frames ran while the page was hidden');
    // Hidden, the page may be killed any moment: the browser's storage holds the farm as it is.
    assert.equal(await browser.eval('Module.VelmoraSave.upToDate()'), true, 'the save is not stored');
  } finally {
    await setHidden(false);
  }
  const shown = await game.frames();
  await browser.waitFor(`_velmora_frames() > ${shown + 10}`, { timeoutMs: 5000, what: 'frames after the page showed again' });
  assert.ok(browser.console.some((l) => /page is hidden: frames stop/.test(l)));
});

async function afterStart() {
  // A returning player: no privacy notice, the start screen, then the farm as it was.
  await game.waitShown('startButton');
  assert.equal(await game.find('PrivacePanel/okButton'), null, 'the privacy notice came back');
  await game.tap('startButton');
  await game.waitHidden('startButton');
  await game.waitShown('coinText');
}

test('the farm survives a reload', async () => {
  const syncs = await game.saveSyncs();
  await browser.waitFor(`Module.VelmoraSave.syncs > ${syncs}`, { timeoutMs: 5000, what: 'a save sync' });
  await browser.reload();
  await game.ready();
  await afterStart();
  assert.equal(await game.find('FieldPane0/lockPane'), null, 'the first field is locked again');
  await game.tap('upgradeSwitch');
  await game.waitShown('FieldPane0/upgradeButton');
  assert.equal(await game.text('FieldPane0/seedCountText'), '数量：2');
  await game.tap('upgradeCloseButton');
  await game.waitShown('upgradeSwitch');
});

test('a reload in the middle of a swipe keeps what was collected before it', async () => {
  await game.waitShownListening('FieldPane0/produceCoinMark', 10000);
  await game.swipeAcross('FieldPane0/produceCoinMark');
  await sleep(300);
  const coins = Number(await game.text('coinText'));
  assert.ok(coins > 0);
  // A finger down and moving when the page goes.
  const e = await game.waitShownListening('FieldPane0/produceCoinMark', 10000);
  const p = game.centre(e);
  await browser.touch('touchStart', p.x - 60, p.y);
  await browser.touch('touchMove', p.x, p.y);
  await browser.reload();
  await browser.touch('touchEnd', p.x, p.y);  // the finger lifts from the new page
  await game.ready();
  await afterStart();
  assert.ok(Number(await game.text('coinText')) >= coins, 'coins were lost in the reload');
});

test('a browser killed outright loses at most the last second, never the save', async () => {
  await game.waitShownListening('FieldPane0/produceCoinMark', 10000);
  await game.swipeAcross('FieldPane0/produceCoinMark');
  await sleep(300);
  const coins = Number(await game.text('coinText'));
  // The save reaches IndexedDB within a second of the frame that committed it.
  await sleep(1200);
  await browser.kill();
  await launch();
  await afterStart();
  assert.ok(Number(await game.text('coinText')) >= coins, 'the last collection was lost');
  assert.equal(await game.find('FieldPane0/lockPane'), null);
  assert.ok(!browser.console.some((l) => /broken|damaged|restored the backup/.test(l)),
            browser.console.filter((l) => /save|store/.test(l)).join('\n'));
  assert.deepEqual(problems(), []);
});
