// Moving the farm on the web as a player does it, with touches on the page: 导出存档 copies the
// whole save to the clipboard (and where the browser refuses the clipboard, a box on the page
// holds it to copy); 导入存档 takes a pasted text in a box on the page, whose keys never reach the
// game, refuses a cut text with a message, and replaces the farm with a good one after a yes,
// which stays through a reload with the farm before it kept beside the save.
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

const phone = { width: 360, height: 800, scale: 3 };
let server, browser, game, profile, exported;

function crc32(text) {
  let crc = ~0;
  for (const byte of Buffer.from(text, 'utf8')) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = crc & 1 ? (crc >>> 1) ^ 0xedb88320 : crc >>> 1;
  }
  return (~crc >>> 0).toString(16).padStart(8, '0');
}

// The save text with the coins set, sealed again as the game would write it.
function withCoins(text, coins) {
  const rows = text.trim().split('\n').slice(0, -1).filter((l) => !l.startsWith('text PlayerCoints '));
  rows.push(`text PlayerCoints ${coins}`);
  const body = [rows[0], ...rows.slice(1).sort((a, b) => (a.split(' ')[1] < b.split(' ')[1] ? -1 : 1))].join('\n') + '\n';
  return `${body}crc32 ${crc32(body)}\n`;
}

async function boxShown() {
  return browser.eval(`(() => { const b = document.getElementById('velmora-save-box');
    return !!b && b.style.display !== 'none'; })()`);
}

// A tap on an element of the page's own box.
async function tapBox(id) {
  const r = await browser.eval(`(() => { const r = document.getElementById('${id}').getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
  await browser.tap(r[0], r[1]);
}

// The message box's text, once it has popped up (0.5 s).
async function message() {
  await game.waitShown('PopUpPanel/showText');
  await sleep(600);
  return game.text('PopUpPanel/showText');
}

async function closeMessage() {
  await game.tap('PopUpPanel/closeButton');
  await game.waitHidden('PopUpPanel/closeButton');
}

async function openSettings() {
  await game.tap('settingsButton');
  await game.waitShown('exportSaveButton');
  await sleep(400);  // the panel's show animation
}

before(async () => {
  assertBuilt();
  fs.mkdirSync(shots, { recursive: true });
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-transfer-'));
  server = await serve(site);
  browser = await Browser.launch({ profile });
  await browser.send('Browser.grantPermissions', {
    origin: server.url.replace(/\/$/, ''), permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'],
  }, null);
  await browser.openPage(server.url, phone);
  await browser.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  game = new Game(browser);
  await game.ready();
  await game.tap('PrivacePanel/okButton');
  await game.waitHidden('PrivacePanel/okButton');
  await game.tap('startButton');
  await game.waitHidden('startButton');
  await game.tap('FieldPane0/unlockButton');
  await game.waitHidden('FieldPane0/lockPane');
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

test('导出存档 copies the whole save to the clipboard and says so', async () => {
  await openSettings();
  fs.writeFileSync(path.join(shots, 'settings-save.png'), await browser.screenshot());
  await game.tap('exportSaveButton');
  assert.equal(await message(), '存档已复制到剪贴板。在另一台设备上打开设置，点“导入存档”，再粘贴进去。');
  exported = await browser.eval('navigator.clipboard.readText()');
  assert.match(exported, /^velmora-save 1\n/);
  assert.match(exported, /\nint FieldData0IsOpen 1\n/);
  const lines = exported.trim().split('\n');
  assert.equal(lines[lines.length - 1], `crc32 ${crc32(lines.slice(0, -1).join('\n') + '\n')}`);
  assert.equal(await boxShown(), false);
  await closeMessage();
});

test('where the browser refuses the clipboard, a box holds the text and its button copies it', async () => {
  // The clipboard refuses the page twice (as outside a tap), then allows it.
  await browser.eval(`(() => { const write = navigator.clipboard.writeText.bind(navigator.clipboard);
    let calls = 0;
    navigator.clipboard.writeText = (t) => calls++ < 2 ? Promise.reject(new Error('refused')) : write(t);
    return true; })()`);
  // Closed without copying: nothing else happens.
  await game.tap('exportSaveButton');
  await browser.waitFor(`document.getElementById('velmora-save-box') && document.getElementById('velmora-save-box').style.display !== 'none'`, { what: 'the box with the text' });
  const held = await browser.eval("document.getElementById('velmora-save-text').value");
  assert.match(held, /^velmora-save 1\n[\s\S]*\ncrc32 [0-9a-f]{8}\n$/);
  fs.writeFileSync(path.join(shots, 'export-box.png'), await browser.screenshot());
  await tapBox('velmora-save-cancel');
  await sleep(500);
  assert.equal(await boxShown(), false);
  assert.equal(await game.find('PopUpPanel/showText'), null);
  // Its button copies the text from inside the tap, which the browser allows.
  await game.tap('exportSaveButton');
  await browser.waitFor(`document.getElementById('velmora-save-box').style.display !== 'none'`, { what: 'the box again' });
  await tapBox('velmora-save-confirm');
  assert.match(await message(), /^存档已复制到剪贴板/);
  assert.equal(await boxShown(), false);
  assert.match(await browser.eval('navigator.clipboard.readText()'), /^velmora-save 1\n/);
  await closeMessage();
});

test('导入存档 refuses a cut text with a message, and keys typed in its box stay out of the game', async () => {
  const coins = await game.text('coinText');
  await game.tap('importSaveButton');
  await browser.waitFor(`document.getElementById('velmora-save-box').style.display !== 'none'`, { what: 'the paste box' });
  assert.equal(await browser.eval("document.getElementById('velmora-save-text').value"), '');
  // M doubles the coins in the game; typed here it is only a letter.
  await browser.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'm', code: 'KeyM', text: 'm', windowsVirtualKeyCode: 77 });
  await browser.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'm', code: 'KeyM', windowsVirtualKeyCode: 77 });
  await sleep(300);
  assert.equal(await browser.eval("document.getElementById('velmora-save-text').value"), 'm');
  assert.equal(await game.text('coinText'), coins);
  await browser.eval("document.getElementById('velmora-save-text').value = ''");
  await browser.send('Input.insertText', { text: exported.slice(0, Math.floor(exported.length / 2)) });
  fs.writeFileSync(path.join(shots, 'import-box.png'), await browser.screenshot());
  await tapBox('velmora-save-confirm');
  assert.equal(await message(), '这份存档不完整，可能没有复制全。\n现在的农场没有任何改动。');
  assert.equal(await game.find('ConfirmPopup/confirmButton'), null);
  await closeMessage();
  assert.equal(await game.text('coinText'), coins);
});

test('a good text replaces the farm after a yes, and stays through a reload', async () => {
  await game.tap('importSaveButton');
  await browser.waitFor(`document.getElementById('velmora-save-box').style.display !== 'none'`, { what: 'the paste box' });
  await browser.send('Input.insertText', { text: withCoins(exported, '4242') });
  await tapBox('velmora-save-confirm');
  await game.waitShown('ConfirmPopup/confirmButton');
  await sleep(600);  // it pops up
  assert.match(await game.text('ConfirmPopup/showText'), /金币 4\.242K/);
  fs.writeFileSync(path.join(shots, 'import-confirm.png'), await browser.screenshot());
  await game.tap('ConfirmPopup/confirmButton');
  const start = Date.now();
  while ((await game.find('coinText').then((e) => e && game.text('coinText'))) !== '4.242K' && Date.now() - start < 10000) await sleep(200);
  assert.equal(await game.text('coinText'), '4.242K');
  assert.equal(await game.text('TipPanel/showText'), '存档已导入。');
  await browser.waitFor('Module.VelmoraSave.upToDate()', { what: 'the save stored' });
  assert.ok((await browser.eval("Module.FS.readdir('/save')")).includes('save.db.before-import'));
  await browser.reload();
  await game.ready();
  await game.tap('startButton');
  await game.waitHidden('startButton');
  assert.equal(await game.text('coinText'), '4.242K');
});
