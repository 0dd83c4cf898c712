// A static file server for the built page on 127.0.0.1 (a free port, or the one asked for), as
// any host would serve it; `gzip: true` compresses what the client accepts compressed, as a
// real host does. The files in a build's folder (16 hexadecimal digits) never change, so they
// may be kept for good; everything else is asked for again each time (the page, the service
// worker, the manifest).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
};
const BUILD_FOLDER = /^\/[0-9a-f]{16}\//;

function serve(root, { port = 0, gzip = false } = {}) {
  const cache = new Map();
  const requests = [];  // every path asked for, in order (the tests read it)
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let rel = decodeURIComponent(url.pathname);
    requests.push(rel);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end('not found');
      return;
    }
    let body = fs.readFileSync(file);
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': BUILD_FOLDER.test(rel) ? 'public, max-age=31536000, immutable' : 'no-cache',
    };
    if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const key = file + ':' + fs.statSync(file).mtimeMs;
      if (!cache.has(key)) cache.set(key, zlib.gzipSync(body, { level: 9 }));
      body = cache.get(key);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(body);
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve({
      server, requests, port: server.address().port, url: `http://127.0.0.1:${server.address().port}/`,
      // Gone at once, kept-alive connections too: as a network that drops.
      close: () => new Promise((r) => { server.close(r); server.closeAllConnections(); }),
    }));
  });
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2] || 'build/web';
  const port = Number(process.argv[3] || 8080);
  serve(root, { port, gzip: true }).then((s) => console.log(`serving ${root} on ${s.url} (Ctrl+C stops)`));
}
