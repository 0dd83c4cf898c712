// Headless Chromium driven over the DevTools protocol through a pipe (--remote-debugging-pipe):
// no WebSocket and no npm package needed, any node from 18 on. One page (tab) at a time.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

class Browser {
  // options: { profile: folder (kept: IndexedDB survives a restart), args: more switches }
  static async launch(options = {}) {
    const b = new Browser();
    b.profile = options.profile || fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-chromium-'));
    b.ownProfile = !options.profile;
    const binary = process.env.CHROMIUM || '/usr/bin/chromium';
    const args = [
      '--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
      '--disable-extensions', '--disable-background-networking', '--disable-sync',
      '--mute-audio=false', '--autoplay-policy=user-gesture-required',
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
      `--user-data-dir=${b.profile}`, '--remote-debugging-pipe', ...(options.args || []), 'about:blank',
    ];
    b.proc = spawn(binary, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    b.stderr = '';
    b.proc.stderr.on('data', (d) => { b.stderr = (b.stderr + d).slice(-20000); });
    b.exited = new Promise((resolve) => b.proc.on('exit', resolve));
    b.out = b.proc.stdio[3];
    b.nextId = 1;
    b.pending = new Map();
    b.listeners = [];
    let buffer = '';
    b.proc.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        b.dispatch(message);
      }
    });
    await b.send('Target.setDiscoverTargets', { discover: true });
    return b;
  }

  dispatch(message) {
    if (message.id !== undefined && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const l of this.listeners) l(message);
  }

  send(method, params = {}, sessionId = this.sessionId) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.out.write(JSON.stringify(message) + '\0');
    });
  }

  on(method, callback) {
    this.listeners.push((m) => { if (m.method === method && m.sessionId === this.sessionId) callback(m.params); });
  }

  // Opens a tab the size of a phone: width x height CSS pixels at `scale` device pixels each.
  async openPage(url, { width = 360, height = 800, scale = 3, touch = true } = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' }, null);
    this.targetId = targetId;
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true }, null);
    this.sessionId = sessionId;
    this.console = [];
    this.on('Runtime.consoleAPICalled', (p) => {
      this.console.push(p.args.map((a) => (a.value !== undefined ? a.value : a.description)).join(' '));
    });
    this.on('Runtime.exceptionThrown', (p) => {
      this.console.push('EXCEPTION ' + (p.exceptionDetails.exception ? p.exceptionDetails.exception.description : p.exceptionDetails.text));
    });
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    // Headless Chromium lets any page play sound; a phone's browser starts a page's audio
    // only after a touch. The page gets the phone's rule: audio contexts begin suspended and
    // resume only once the page has had a user gesture.
    await this.send('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
      const Base = window.AudioContext || window.webkitAudioContext;
      if (!Base) return;
      class PhoneAudioContext extends Base {
        constructor(...a) { super(...a); if (!navigator.userActivation.hasBeenActive) super.suspend(); }
        resume() { return navigator.userActivation.hasBeenActive ? super.resume() : Promise.resolve(); }
      }
      window.AudioContext = PhoneAudioContext;
      window.webkitAudioContext = PhoneAudioContext;
    })();` });
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: true });
    if (touch) await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    this.viewport = { width, height, scale };
    await this.navigate(url);
  }

  async navigate(url) {
    const loaded = new Promise((resolve) => {
      const l = (m) => { if (m.method === 'Page.loadEventFired' && m.sessionId === this.sessionId) { this.listeners.splice(this.listeners.indexOf(l), 1); resolve(); } };
      this.listeners.push(l);
    });
    await this.send('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    const loaded = new Promise((resolve) => {
      const l = (m) => { if (m.method === 'Page.loadEventFired' && m.sessionId === this.sessionId) { this.listeners.splice(this.listeners.indexOf(l), 1); resolve(); } };
      this.listeners.push(l);
    });
    this.console = [];
    await this.send('Page.reload', { ignoreCache: false });
    await loaded;
  }

  // Evaluates an expression in the page (awaiting a promise) and gives its value.
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) {
      throw new Error(`in the page: ${expression}: ${r.exceptionDetails.exception ? r.exceptionDetails.exception.description : r.exceptionDetails.text}`);
    }
    return r.result.value;
  }

  async waitFor(expression, { timeoutMs = 30000, what = expression } = {}) {
    const start = Date.now();
    for (;;) {
      const v = await this.eval(expression).catch(() => undefined);
      if (v) return v;
      if (Date.now() - start > timeoutMs) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
      await sleep(50);
    }
  }

  // Touches at CSS pixels, one finger.
  async touch(type, x, y) {
    await this.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
  }

  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await sleep(60);
    await this.touch('touchEnd', x, y);
  }

  async swipe(x1, y1, x2, y2, ms = 500, steps = 20) {
    await this.touch('touchStart', x1, y1);
    for (let i = 1; i <= steps; i++) {
      await sleep(ms / steps);
      await this.touch('touchMove', x1 + ((x2 - x1) * i) / steps, y1 + ((y2 - y1) * i) / steps);
    }
    await this.touch('touchEnd', x2, y2);
  }

  async click(x, y) {
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
      if (type === 'mousePressed') await sleep(60);
    }
  }

  // A PNG of the page (device pixels).
  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const bytes = Buffer.from(data, 'base64');
    if (file) fs.writeFileSync(file, bytes);
    return bytes;
  }

  async close() {
    try { await Promise.race([this.send('Browser.close', {}, null), sleep(3000)]); } catch (e) { /* gone already */ }
    const timer = setTimeout(() => this.proc.kill('SIGKILL'), 5000);
    await this.exited;
    clearTimeout(timer);
    if (this.ownProfile) fs.rmSync(this.profile, { recursive: true, force: true });
  }

  // Kills the browser at once, as a phone kills a page (no unload, no last sync).
  async kill() {
    this.proc.kill('SIGKILL');
    await this.exited;
  }
}

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

module.exports = { Browser, sleep };
