// A static file server on 127.0.0.1 for the web build, shaped like an
// ordinary static host: content types the browser insists on (wasm must be
// application/wasm to compile while streaming), gzip for compressible files
// when the browser accepts it (the build's .gz copies where it wrote them),
// and revalidation on every visit (an ETag, answered 304 when unchanged). stop() closes
// every open connection too, so the page truly loses its network.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.css': 'text/css',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.webp': 'image/webp',
  '.svg': 'image/svg+xml',
  '.ogg': 'audio/ogg',
  '.wav': 'audio/wav',
  '.ico': 'image/x-icon',
};
// Already compressed formats are sent as they are.
const Compressible = new Set(['.html', '.js', '.mjs', '.json', '.webmanifest', '.wasm', '.data', '.css', '.svg', '.wav']);

export class StaticServer {
  #root;
  #server;
  #sockets = new Set();
  #gzipped = new Map();
  #url = '';

  static async Start(root, { gzip = true } = {}) {
    const server = new StaticServer(root, gzip);
    await server.#listen();
    return server;
  }

  constructor(root, gzip) {
    this.#root = normalize(root);
    this.gzip = gzip;
    this.bytesSent = 0;
    this.#server = createServer((request, response) => {
      this.#serve(request, response).catch((error) => {
        response.writeHead(500).end(String(error));
      });
    });
    this.#server.on('connection', (socket) => {
      this.#sockets.add(socket);
      socket.once('close', () => this.#sockets.delete(socket));
    });
  }

  // The site's address; it stays the same after stop(), so a page can try it offline.
  get url() { return this.#url; }

  async stop() {
    const closed = new Promise((resolve) => this.#server.close(resolve));
    for (const socket of this.#sockets) socket.destroy();
    await closed;
  }

  #listen() {
    return new Promise((resolve, reject) => {
      this.#server.once('error', reject);
      this.#server.listen(0, '127.0.0.1', () => {
        this.#url = `http://127.0.0.1:${this.#server.address().port}/`;
        resolve();
      });
    });
  }

  async #serve(request, response) {
    const path = this.#fileFor(request.url);
    const info = path && await stat(path).catch(() => null);
    if (!info?.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const ext = extname(path);
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const headers = { 'Content-Type': Types[ext] ?? 'application/octet-stream', 'Cache-Control': 'no-cache', ETag: tag };
    // A revalidation of an unchanged file costs no body, as on any static host.
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    let body;
    if (this.gzip && Compressible.has(ext) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      body = await this.#compressed(path, info.mtimeMs);
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    } else {
      body = await readFile(path);
    }
    headers['Content-Length'] = body.length;
    if (request.method !== 'HEAD') this.bytesSent += body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  }

  // The file under the root that a request path names, or null when it leaves the root.
  #fileFor(url) {
    let path = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(this.#root, path));
    return file === this.#root || file.startsWith(this.#root + sep) ? file : null;
  }

  // The build's own gzip copy (FILE.gz) when it has one, else one made here once per file version.
  async #compressed(path, mtimeMs) {
    const copy = await stat(`${path}.gz`).catch(() => null);
    if (copy?.mtimeMs >= mtimeMs) return readFile(`${path}.gz`);
    const cached = this.#gzipped.get(path);
    if (cached?.mtimeMs === mtimeMs) return cached.body;
    const compressed = gzipSync(await readFile(path), { level: 6 });
    this.#gzipped.set(path, { mtimeMs, body: compressed });
    return compressed;
  }
}
