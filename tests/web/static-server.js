// A small static file server on 127.0.0.1 for the page and its tests: serves one folder,
// nothing outside it, with the types the page needs. The tests take a free port (0).
// Text and code go compressed (brotli, else gzip, as the client accepts; each file compressed
// once and kept while it is unchanged). A file whose name carries the build's hash
// ("ludo.0123456789ab.wasm") never changes, so it may be kept for a year; every other file
// (index.html, the service worker, the manifest) is checked again on each use, and an
// unchanged one is answered 304 from its ETag.
// Every request is answered and none can stop the server: a request it cannot parse gets 400,
// a file it may not read 403, a file that is missing (or vanished during a rebuild), outside
// the folder or reached through a link leading out of it 404, any other failure 500.
// Given the room server's addresses (rooms), it also passes the game's matchmaking requests and
// room connections on to them (room-proxy.js), so the page finds its rooms at its own address.
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const { pipeline } = require('node:stream');
const zlib = require('node:zlib');
const { roomProxy } = require('./room-proxy');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
// What is worth compressing (pictures already are).
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json']);
// A name with the build's hash in it: twelve hex digits before the extension.
const hashedName = /\.[0-9a-f]{12}\.[a-z]+$/;
const kYear = 'public, max-age=31536000, immutable';
const kCheckEachTime = 'no-cache';

// The encoding to send: "br" or "gzip" when the client takes it (q above 0), else null.
function encodingFor(acceptEncoding) {
  const taken = new Set();
  for (const part of String(acceptEncoding || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    if (!q || Number(q[1]) > 0) taken.add(name);
  }
  return taken.has('br') ? 'br' : taken.has('gzip') ? 'gzip' : null;
}

// Compressed bodies by file, size, time and encoding: a file is compressed once while unchanged.
const compressed = new Map();
const kKeptBodies = 16;
function compress(file, st, data, encoding) {
  const key = file + '\0' + st.size + '\0' + st.mtimeMs + '\0' + encoding;
  if (!compressed.has(key)) {
    const done = new Promise((resolve, reject) => {
      const callback = (err, out) => (err ? reject(err) : resolve(out));
      if (encoding === 'br') {
        zlib.brotliCompress(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9,
                                              [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } },
                            callback);
      } else {
        zlib.gzip(data, { level: 9 }, callback);
      }
    });
    done.catch(() => compressed.delete(key));
    compressed.set(key, done);
    if (compressed.size > kKeptBodies) compressed.delete(compressed.keys().next().value);
  }
  return compressed.get(key);
}

// The status of a failed file-system call.
function statusOf(err) {
  if (err && (err.code === 'EACCES' || err.code === 'EPERM')) return 403;
  if (err && (err.code === 'ENOENT' || err.code === 'ENOTDIR' || err.code === 'ELOOP' ||
              err.code === 'ENAMETOOLONG')) return 404;
  return 500;
}

class Refusal extends Error {
  constructor(status) {
    super('HTTP ' + status);
    this.status = status;
  }
}

// The path part of a request target, %-decoded; only the origin form ("/a/b?q") is served.
function requestPath(target) {
  if (typeof target !== 'string' || !target.startsWith('/')) throw new Refusal(400);
  const end = target.search(/[?#]/);
  let decoded;
  try {
    decoded = decodeURIComponent(end < 0 ? target : target.slice(0, end));
  } catch (e) {
    throw new Refusal(400);  // a damaged %-escape
  }
  if (decoded.includes('\0')) throw new Refusal(400);
  return decoded;
}

// True when `real` (a real path) is the folder `base` (a real path) or lies inside it.
function inside(base, real) {
  return real === base || real.startsWith(base + path.sep);
}

// The real path of the regular file a request names, checked to lie inside `base` after every
// link is followed; a folder stands for its index.html.
async function fileFor(base, target) {
  let real = await fs.promises.realpath(path.join(base, path.resolve('/', requestPath(target))));
  if (!inside(base, real)) throw new Refusal(404);
  if ((await fs.promises.stat(real)).isDirectory()) {
    real = await fs.promises.realpath(path.join(real, 'index.html'));
    if (!inside(base, real)) throw new Refusal(404);
  }
  return real;
}

// Opens the file without blocking on a FIFO or a device, and checks what was opened is still a
// regular file (a rebuild may have replaced it since the name was resolved).
async function openRegular(file) {
  const handle = await fs.promises.open(file, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
  try {
    const st = await handle.stat();
    if (!st.isFile()) throw new Refusal(404);
    return { handle, st };
  } catch (e) {
    await handle.close();
    throw e;
  }
}

function refuse(res, status) {
  if (res.headersSent) {
    res.destroy();
    return;
  }
  res.writeHead(status, { 'Content-Length': 0 });
  res.end();
}

async function answer(base, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD', 'Content-Length': 0 });
    res.end();
    return;
  }
  const file = await fileFor(base, req.url);
  const { handle, st } = await openRegular(file);
  const ext = path.extname(file);
  const encoding = compressible.has(ext) ? encodingFor(req.headers['accept-encoding']) : null;
  const etag = '"' + st.size.toString(16) + '-' + Math.floor(st.mtimeMs).toString(16) +
               (encoding ? '-' + encoding : '') + '"';
  const headers = { 'Content-Type': types[ext] || 'application/octet-stream', ETag: etag,
                    'Cache-Control': hashedName.test(path.basename(file)) ? kYear : kCheckEachTime };
  if (compressible.has(ext)) headers.Vary = 'Accept-Encoding';
  const known = String(req.headers['if-none-match'] || '').split(',').map((t) => t.trim());
  if (known.includes(etag) || known.includes('W/' + etag)) {
    await handle.close();
    res.writeHead(304, headers);
    res.end();
    return;
  }
  if (encoding) {
    let body;
    try {
      body = await compress(file, st, await handle.readFile(), encoding);
    } finally {
      await handle.close();
    }
    res.writeHead(200, { ...headers, 'Content-Encoding': encoding, 'Content-Length': body.length });
    res.end(req.method === 'HEAD' ? undefined : body);
    return;
  }
  res.writeHead(200, { ...headers, 'Content-Length': st.size });
  if (req.method === 'HEAD') {
    await handle.close();
    res.end();
    return;
  }
  // Closes the file when it is sent, fails, or the client goes away.
  pipeline(handle.createReadStream(), res, () => {});
}

function startServer(root, port = 0, { rooms = [] } = {}) {
  const proxy = rooms.length ? roomProxy(rooms) : null;
  const server = http.createServer((req, res) => {
    if (proxy && proxy.handles(req)) {
      proxy.request(req, res);
      return;
    }
    serverBase.then((base) => answer(base, req, res)).catch((err) => {
      refuse(res, err instanceof Refusal ? err.status : statusOf(err));
    });
  });
  // The folder's own real path, so links inside it to places inside it still serve.
  const serverBase = fs.promises.realpath(path.resolve(root));
  serverBase.catch(() => {});
  server.on('upgrade', (req, socket, head) => {
    if (proxy) proxy.upgrade(req, socket, head);
    else socket.destroy();
  });
  server.on('clientError', (err, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  // Bytes written to every connection so far (headers and bodies), for the tests' figures.
  const sockets = new Set();
  let closedBytes = 0;
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  const bytesSent = () => [...sockets].reduce((n, s) => n + s.bytesWritten, closedBytes);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', reject);
      resolve({
        url: 'http://127.0.0.1:' + server.address().port,
        bytesSent,
        close: () => new Promise((r) => { server.closeAllConnections?.(); server.close(r); }),
      });
    });
  });
}

module.exports = { startServer };

// As a program: node static-server.js DIR [PORT] [--rooms ADDRESS,...] serves DIR until
// stopped (PORT 0: a free one), and the rooms of the room server processes at those addresses.
if (require.main === module) {
  const args = process.argv.slice(2);
  let rooms = [];
  const at = args.indexOf('--rooms');
  if (at >= 0) {
    rooms = String(args[at + 1] || '').split(',').filter(Boolean);
    args.splice(at, 2);
  }
  const dir = path.resolve(args[0] || '.');
  const port = Number(args[1] || 8000);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('web: ' + args[1] + ' is not a port number (0 to 65535)');
    process.exit(2);
  }
  try {
    if (rooms.length) roomProxy(rooms);
  } catch (e) {
    console.error('web: ' + e.message);
    process.exit(2);
  }
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    console.error('web: ' + dir + ' holds no index.html (build the page with scripts/web --build)');
    process.exit(2);
  }
  startServer(dir, port, { rooms }).then((s) => {
    if (rooms.length) console.log('web: its rooms through ' + rooms.join(', '));
    console.log('web: the game is at ' + s.url + '/ (Ctrl-C stops the server)');
  }, (err) => {
    if (err.code === 'EADDRINUSE') {
      console.error('web: port ' + port + ' on 127.0.0.1 is busy; choose another with ' +
                    'LUDO_WEB_PORT=' + (port === 65535 ? 8001 : port + 1) + ' scripts/web');
    } else {
      console.error('web: cannot serve on 127.0.0.1 port ' + port + ': ' + err.message);
    }
    process.exit(1);
  });
}
