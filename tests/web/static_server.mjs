// A static file server for the browser test, on 127.0.0.1 and a free port; it can be stopped and
// started again on the same port (the offline check).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.json': 'application/json', '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8', '.pack': 'application/octet-stream',
};

export class StaticServer {
  // isolated: serve the page cross-origin isolated, where the browser's clock reads to microseconds
  // rather than to a tenth of a millisecond (for timings; the test serves it as a plain host would).
  constructor(root, {isolated = false} = {}) {
    this.root = path.resolve(root);
    this.isolated = isolated;
    this.served = [];  // every path asked for, and its gzip -9 size
    this.server = null;
    this.port = 0;
  }

  async start(port = 0) {
    this.server = http.createServer((req, res) => this.handle(req, res));
    this.sockets = new Set();
    this.server.on('connection', (s) => { this.sockets.add(s); s.on('close', () => this.sockets.delete(s)); });
    await new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(port || this.port, '127.0.0.1', resolve);
    });
    this.port = this.server.address().port;
    return `http://127.0.0.1:${this.port}/`;
  }

  async stop() {
    if (!this.server) return;
    for (const s of this.sockets) s.destroy();
    await new Promise((resolve) => this.server.close(resolve));
    this.server = null;
  }

  handle(req, res) {
    let rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(this.root, rel);
    if (!file.startsWith(this.root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, {'Content-Type': 'text/plain'});
      res.end('not found');
      return;
    }
    const bytes = fs.readFileSync(file);
    this.served.push({path: rel, gzip: zlib.gzipSync(bytes, {level: 9}).length});
    const headers = {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                     'Content-Length': bytes.length, 'Cache-Control': 'no-cache'};
    if (this.isolated) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    }
    res.writeHead(200, headers);
    res.end(bytes);
  }
}
