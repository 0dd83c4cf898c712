// Measures the web build in headless Chromium at a phone's 1080 x 2400 beside the desktop
// build at the same size (under Xvfb): download size (gzipped), time to the first frame, frame
// time and CPU per frame on the farm after the start screen, memory. Prints a table; run by
// scripts/web-bench. Both draw with a software GPU on this machine (Chromium: SwiftShader,
// the desktop: Mesa's llvmpipe), so the numbers compare the two builds, not a phone.
'use strict';
const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { Browser, sleep } = require('../../tests/web/Browser');
const { serve } = require('../../tests/web/StaticServer');
const { Game } = require('../../tests/web/Game');

const top = path.join(__dirname, '..', '..');
const site = path.join(top, 'build', 'web');
const desktop = path.join(top, 'build', 'release', 'velmora');
const seconds = Number(process.env.MEASURE_SECONDS || 10);
const tick = Number(execFileSync('getconf', ['CLK_TCK']).toString());

function cpuSeconds(pids) {
  let total = 0;
  for (const pid of pids) {
    try {
      const f = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      total += (Number(f[11]) + Number(f[12])) / tick;  // utime + stime
    } catch (e) { /* gone */ }
  }
  return total;
}

function rssMiB(pids) {
  let kb = 0;
  for (const pid of pids) {
    try {
      const m = /VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (m) kb += Number(m[1]);
    } catch (e) { /* gone */ }
  }
  return kb / 1024;
}

function tree(root) {
  const children = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const ppid = Number(fs.readFileSync(`/proc/${d}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(d));
    } catch (e) { /* gone */ }
  }
  const all = [root];
  for (let i = 0; i < all.length; i++) all.push(...(children.get(all[i]) || []));
  return all;
}

async function measureWeb() {
  const files = fs.readdirSync(site).filter((f) => fs.statSync(path.join(site, f)).isFile());
  const sizes = {};
  let raw = 0, gz = 0;
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(site, f));
    const z = zlib.gzipSync(bytes, { level: 9 }).length;
    sizes[f] = { raw: bytes.length, gz: z };
    raw += bytes.length;
    gz += z;
  }
  const server = await serve(site, { gzip: true });
  const browser = await Browser.launch();
  try {
    await browser.openPage(server.url, { width: 360, height: 800, scale: 3 });
    const game = new Game(browser);
    await game.ready();
    const firstFrameMs = await browser.eval('_velmora_first_frame_ms()');
    await game.tap('PrivacePanel/okButton');
    await game.waitHidden('PrivacePanel/okButton');
    await game.tap('startButton');
    await game.waitHidden('startButton');
    await sleep(2000);
    const pids = tree(browser.proc.pid);
    const read = async () => ({ frames: await game.frames(), work: await browser.eval('_velmora_frame_work_ms()'),
      cpu: cpuSeconds(pids), at: Date.now() });
    const a = await read();
    let peak = 0;
    for (let t = 0; t < seconds * 4; t++) { await sleep(250); peak = Math.max(peak, rssMiB(pids)); }
    const b = await read();
    const frames = b.frames - a.frames;
    const heap = await browser.eval('[HEAP8.length, performance.memory ? performance.memory.usedJSHeapSize : 0]');
    return {
      sizes, raw, gz, firstFrameMs,
      frameMs: (b.at - a.at) / frames, workMs: (b.work - a.work) / frames,
      cpuMsPerFrame: ((b.cpu - a.cpu) * 1000) / frames,
      wasmHeapMiB: heap[0] / 1048576, jsHeapMiB: heap[1] / 1048576, rssMiB: peak,
    };
  } finally {
    await browser.close();
    await server.close();
  }
}

function runDesktop(display, frames) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-measure-'));
  const script = path.join(data, 'run.play');
  fs.writeFileSync(script, `frames 10\ntap @okButton\nframes 10\ntap @startButton\nframes 120\nframes ${frames}\nquit\n`);
  const start = Date.now();
  const child = spawn(desktop, ['--width', '1080', '--height', '2400', '--data-dir', data, '--script', script],
    { env: { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  let peak = 0;
  let cpu = 0;
  const timer = setInterval(() => { peak = Math.max(peak, rssMiB([child.pid])); cpu = Math.max(cpu, cpuSeconds([child.pid])); }, 50);
  return new Promise((resolve) => child.on('exit', (code) => {
    clearInterval(timer);
    fs.rmSync(data, { recursive: true, force: true });
    resolve({ code, wall: (Date.now() - start) / 1000, cpu, peak });
  }));
}

// Xvfb on a display it picks itself (-displayfd: it names the display once it takes
// connections); null when it cannot start.
function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1080x2400x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((resolve) => {
    let text = '';
    xvfb.on('error', () => resolve(null));
    xvfb.on('exit', () => resolve(null));
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({ xvfb, display: ':' + text.trim() });
    });
  });
}

async function measureDesktop() {
  if (!fs.existsSync(desktop)) return null;
  const x = await startXvfb();
  if (!x) {
    console.error('web-bench: Xvfb did not start: no desktop figures');
    return null;
  }
  const { xvfb, display } = x;
  try {
    const short = await runDesktop(display, 0);
    const n = Math.round(seconds * 60);
    const long = await runDesktop(display, n);
    const first = await new Promise((resolve) => {
      // Time to the first frame: start to the end of a one-frame run (start-up and quit included).
      const data = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-measure-'));
      fs.writeFileSync(path.join(data, 'one.play'), 'frames 1\nquit\n');
      const t = Date.now();
      const c = spawn(desktop, ['--width', '1080', '--height', '2400', '--data-dir', data, '--script', path.join(data, 'one.play')],
        { env: { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
      c.on('exit', () => { fs.rmSync(data, { recursive: true, force: true }); resolve(Date.now() - t); });
    });
    return {
      firstFrameMs: first, frameMs: ((long.wall - short.wall) * 1000) / n,
      cpuMsPerFrame: ((long.cpu - short.cpu) * 1000) / n, rssMiB: long.peak, codes: [short.code, long.code],
    };
  } finally {
    xvfb.kill();
  }
}

(async () => {
  const web = await measureWeb();
  const desk = await measureDesktop();
  const f = (v, d = 1) => (v === undefined || v === null ? '-' : v.toFixed(d));
  console.log('web page files (bytes, gzipped):');
  for (const [name, s] of Object.entries(web.sizes)) console.log(`  ${name.padEnd(14)} ${String(s.raw).padStart(9)}  ${String(s.gz).padStart(9)}`);
  console.log(`  ${'all'.padEnd(14)} ${String(web.raw).padStart(9)}  ${String(web.gz).padStart(9)}  (${f(web.gz / 1048576, 2)} MiB gzipped)`);
  console.log('');
  console.log('at 1080 x 2400, the farm after the start screen      web (Chromium)   desktop (window)');
  console.log(`  time to the first frame, ms                       ${f(web.firstFrameMs, 0).padStart(10)}       ${desk ? f(desk.firstFrameMs, 0).padStart(10) : '-'}`);
  console.log(`  frame time, ms (both held to 60 fps)              ${f(web.frameMs, 2).padStart(10)}       ${desk ? f(desk.frameMs, 2).padStart(10) : '-'}`);
  console.log(`  game + drawing per frame, ms (web: inside the tick) ${f(web.workMs, 2).padStart(8)}       -`);
  console.log(`  CPU per frame, ms (all processes)                 ${f(web.cpuMsPerFrame, 2).padStart(10)}       ${desk ? f(desk.cpuMsPerFrame, 2).padStart(10) : '-'}`);
  console.log(`  memory: resident, MiB (web: every browser process) ${f(web.rssMiB, 0).padStart(9)}       ${desk ? f(desk.rssMiB, 0).padStart(10) : '-'}`);
  console.log(`  memory: wasm heap / JS heap, MiB                  ${f(web.wasmHeapMiB, 0).padStart(5)} / ${f(web.jsHeapMiB, 0)}`);
  // The figures are not judged; a program that did not run is.
  if (!(web.frameMs > 0 && Number.isFinite(web.frameMs))) throw new Error('the page ran no frames');
  if (desk && desk.codes.some((c) => c !== 0)) throw new Error(`the desktop runs ended with ${desk.codes}`);
})().catch((e) => { console.error(e); process.exit(1); });
