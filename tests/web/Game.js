// The game on a page as a player meets it: its own UI dump (velmora_dump_ui, the `dump-ui` of
// play scripts) says what is shown and where; taps and swipes are real touches on the page.
'use strict';
const { sleep } = require('./Browser');
const { decode, regionStats } = require('./Png');

const REF_W = 1080, REF_H = 1920;

class Game {
  constructor(browser) { this.b = browser; }

  async ready(timeoutMs = 60000) {
    await this.b.waitFor('typeof _velmora_frames === "function" && _velmora_frames() > 20', { timeoutMs, what: 'the game running frames' });
  }

  async frames() { return this.b.eval('_velmora_frames()'); }
  async audioSamples() { return this.b.eval('_velmora_audio_samples()'); }
  async saveSyncs() { return this.b.eval('Module.VelmoraSave.syncs'); }

  async dump() {
    const text = await this.b.eval('UTF8ToString(_velmora_dump_ui())');
    return text.split('\n').filter(Boolean).map((l) => JSON.parse(l));
  }

  // The shown element a play script's @NAME would name (names joined by / in order).
  static match(elements, name) {
    const want = name.split('/');
    return elements.filter((e) => {
      const parts = e.path.split('/');
      if (parts[parts.length - 1] !== want[want.length - 1]) return false;
      let i = 0;
      for (const p of parts) if (p === want[i]) i++;
      return i === want.length;
    });
  }

  async find(name) {
    const found = Game.match(await this.dump(), name);
    return found.length === 1 ? found[0] : found.length === 0 ? null : found;
  }

  async waitShown(name, timeoutMs = 15000) {
    const start = Date.now();
    for (;;) {
      const e = await this.find(name);
      if (e && !Array.isArray(e)) return e;
      if (Date.now() - start > timeoutMs) throw new Error(`@${name} is not shown after ${timeoutMs} ms`);
      await sleep(100);
    }
  }

  async waitHidden(name, timeoutMs = 15000) {
    const start = Date.now();
    while (await this.find(name)) {
      if (Date.now() - start > timeoutMs) throw new Error(`@${name} is still shown after ${timeoutMs} ms`);
      await sleep(100);
    }
  }

  // The element's text, or the first text under it (a button's caption), as `expect text` reads.
  async text(name) {
    const elements = await this.dump();
    const found = Game.match(elements, name);
    if (found.length !== 1) throw new Error(`@${name}: ${found.length} shown elements`);
    if (found[0].text !== undefined) return found[0].text.replace(/<[^>]*>/g, '');
    const under = elements.find((e) => e.path.startsWith(found[0].path + '/') && e.text !== undefined);
    return under ? under.text.replace(/<[^>]*>/g, '') : '';
  }

  // Reference canvas (1080 x 1920, top left) -> CSS pixels of the page.
  toPage(x, y) {
    const v = this.b.viewport;
    return { x: (x * v.width) / REF_W, y: (y * v.height) / REF_H };
  }

  centre(e) { return this.toPage(e.rect[0] + e.rect[2] / 2, e.rect[1] + e.rect[3] / 2); }

  // Taps the element; when the farm helper's dialogue covers it, the player first taps the
  // dialogue on, line by line, as long as it covers the element.
  async tap(name) {
    let e = await this.waitShown(name);
    for (let lines = 0; e.coveredBy && /guidePanel/.test(e.coveredBy) && lines < 40; lines++) {
      await this.listenToHelper();
      e = await this.waitShown(name);
    }
    if (e.coveredBy) throw new Error(`@${name} is covered by ${e.coveredBy}`);
    const p = this.centre(e);
    await this.b.tap(p.x, p.y);
    return e;
  }

  // One tap on the helper's dialogue (it shows a line whole, then the next).
  async listenToHelper() {
    const cover = await this.find('guidePanel/guideCover');
    if (!cover || Array.isArray(cover)) {
      await sleep(200);
      return;
    }
    const p = this.centre(cover);
    await this.b.tap(p.x, p.y);
    await sleep(350);
  }

  // Waits for the element while tapping the helper's lines away as they come.
  async waitShownListening(name, timeoutMs = 15000) {
    const start = Date.now();
    for (;;) {
      const e = await this.find(name);
      if (e && !Array.isArray(e) && !(e.coveredBy && /guidePanel/.test(e.coveredBy))) return e;
      if (Date.now() - start > timeoutMs) throw new Error(`@${name} is not shown after ${timeoutMs} ms`);
      await this.listenToHelper();
    }
  }

  // A finger across the element, left to right through its centre.
  async swipeAcross(name, ms = 400) {
    const e = await this.waitShownListening(name);
    const a = this.toPage(Math.max(5, e.rect[0] - e.rect[2]), e.rect[1] + e.rect[3] / 2);
    const z = this.toPage(Math.min(REF_W - 5, e.rect[0] + 2 * e.rect[2]), e.rect[1] + e.rect[3] / 2);
    await this.b.swipe(a.x, a.y, z.x, z.y, ms);
  }

  async screen() { return decode(await this.b.screenshot()); }

  // Pixel statistics of an element's rectangle on the last screenshot (device pixels).
  regionOf(image, e) {
    const sx = image.width / REF_W, sy = image.height / REF_H;
    return regionStats(image, e.rect[0] * sx, e.rect[1] * sy, e.rect[2] * sx, e.rect[3] * sy);
  }
}

module.exports = { Game };
