// The page's file server (static-server.js) run as scripts/web runs it, on 127.0.0.1 with a free
// port, over a folder this file builds: a table of raw requests (good ones, damaged ones, ones
// that climb out of the folder by "..", by %-escapes or by links, a file it may not read, a FIFO)
// each answered with the right status while the server stays up; files replaced as a rebuild
// does while they are being asked for; and a busy port refused in one sentence.
// When run as root the server runs as nobody (setpriv), so that a file of mode 000 is unreadable
// to it as it is on a developer's machine. Run: node static-server-test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { spawn, execFileSync } = require('node:child_process');

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'ludo-web-server-test-'));
const root = path.join(tmp, 'site');
const asRoot = process.getuid && process.getuid() === 0;
// Whether a user of no group can reach into the folder (every folder above it searchable).
function reachableByAnyone(dir) {
  for (let d = path.dirname(dir); ; d = path.dirname(d)) {
    if ((fs.statSync(d).mode & 0o001) === 0) return false;
    if (d === path.dirname(d)) return true;
  }
}
let dropPrivileges = [];
if (asRoot) {
  try {
    execFileSync('setpriv', ['--version'], { stdio: 'ignore' });
    dropPrivileges = ['setpriv', '--reuid=65534', '--regid=65534', '--clear-groups', '--'];
  } catch (e) {
    dropPrivileges = null;  // the unreadable-file case cannot be shown
  }
  if (dropPrivileges && !reachableByAnyone(tmp)) dropPrivileges = null;
}

// The served folder and, beside it, what must never be served.
function buildSite() {
  fs.chmodSync(tmp, 0o755);
  fs.mkdirSync(path.join(root, 'sub'), { recursive: true });
  fs.writeFileSync(path.join(root, 'index.html'), '<p>home</p>');
  fs.writeFileSync(path.join(root, 'a.js'), 'let a = 1;');
  fs.writeFileSync(path.join(root, 'sub', 'index.html'), '<p>sub</p>');
  fs.writeFileSync(path.join(root, 'sub', 'b.wasm'), 'wasm');
  fs.writeFileSync(path.join(root, 'noread.txt'), 'hidden');
  fs.chmodSync(path.join(root, 'noread.txt'), 0o000);
  fs.writeFileSync(path.join(tmp, 'secret.txt'), 'secret');
  fs.symlinkSync('a.js', path.join(root, 'inlink.js'));
  fs.symlinkSync('../secret.txt', path.join(root, 'link.txt'));
  fs.symlinkSync('/etc', path.join(root, 'etclink'));
  fs.symlinkSync('..', path.join(root, 'up'));
  fs.symlinkSync('missing.js', path.join(root, 'dangling.js'));
  execFileSync('mkfifo', [path.join(root, 'fifo.js')]);
  // The server's own copy, readable by the user it runs as.
  for (const f of ['static-server.js', 'room-proxy.js']) {
    fs.copyFileSync(path.join(__dirname, f), path.join(tmp, f));
    fs.chmodSync(path.join(tmp, f), 0o644);
  }
}

// Starts the server on PORT (0: a free one); resolves with the child once it prints its address,
// or once it exits (then `url` is unset).
function startProgram(port) {
  const argv = (dropPrivileges || []).concat([process.execPath, path.join(tmp, 'static-server.js'),
    root, String(port)]);
  const child = spawn(argv[0], argv.slice(1), { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  let err = '';
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve({ child, out, err }), 10000);
    child.stdout.on('data', (d) => {
      out += d;
      const m = /the game is at (http:\/\/127\.0\.0\.1:(\d+))\//.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({ child, url: m[1], port: Number(m[2]) });
      }
    });
    child.stderr.on('data', (d) => { err += d; });
    child.on('exit', (code) => {
      clearTimeout(timer);
      resolve({ child, code, out, err });
    });
  });
}

// Sends REQUEST as raw bytes and resolves with the status and the body (bounded by a timeout).
function raw(port, request) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    const chunks = [];
    socket.setTimeout(5000, () => {
      socket.destroy();
      reject(new Error('no answer to ' + JSON.stringify(request)));
    });
    socket.on('data', (d) => chunks.push(d));
    socket.on('error', reject);
    socket.on('close', () => {
      const text = Buffer.concat(chunks).toString('latin1');
      const status = /^HTTP\/1\.1 (\d{3})/.exec(text);
      const split = text.indexOf('\r\n\r\n');
      resolve({ status: status ? Number(status[1]) : 0, head: text.slice(0, split),
                body: split < 0 ? '' : text.slice(split + 4) });
    });
    socket.write(request);
  });
}

const get = (target, method = 'GET') =>
  method + ' ' + target + ' HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n';

let server;

test.before(async () => {
  buildSite();
  server = await startProgram(0);
  assert.ok(server.url, 'the server printed its address: ' + server.err);
});

test.after(() => {
  if (server && server.child.exitCode === null) process.kill(server.child.pid, 'SIGTERM');
  fs.rmSync(tmp, { recursive: true, force: true });
});

test('every request is answered with its status and the server stays up', async (t) => {
  const cases = [
    // [request, status, body it must hold (or '' for none checked)]
    [get('/'), 200, 'home'],
    [get('/index.html?x=1#top'), 200, 'home'],
    [get('/a.js'), 200, 'let a'],
    [get('/sub/'), 200, 'sub'],
    [get('/sub'), 200, 'sub'],
    [get('/sub/b.wasm'), 200, 'wasm'],
    [get('/inlink.js'), 200, 'let a'],        // a link that stays inside
    [get('/a.js', 'HEAD'), 200, ''],
    [get('/missing.js'), 404, ''],
    [get('/dangling.js'), 404, ''],
    [get('//['), 404, ''],                    // once thrown outside any handler
    [get('//127.0.0.1:9/a.js'), 404, ''],
    [get('/%E0%A4%A'), 400, ''],              // a damaged %-escape
    [get('/a%00.js'), 400, ''],
    [get('http://127.0.0.1/a.js'), 400, ''],  // only the origin form
    [get('*', 'OPTIONS'), 405, ''],
    [get('/a.js', 'POST'), 405, ''],
    [get('/../secret.txt'), 404, ''],
    [get('/%2e%2e/secret.txt'), 404, ''],
    [get('/sub/..%2f..%2fsecret.txt'), 404, ''],
    [get('/link.txt'), 404, ''],              // a link leading out of the folder
    [get('/etclink/passwd'), 404, ''],
    [get('/etclink/'), 404, ''],
    [get('/up/secret.txt'), 404, ''],
    [get('/fifo.js'), 404, ''],               // neither blocks nor is served
    ['GARBAGE\r\n\r\n', 400, ''],
  ];
  if (dropPrivileges) cases.push([get('/noread.txt'), 403, '']);
  else t.diagnostic('running as root without setpriv, or in a temporary folder only root can ' +
                    'reach: the unreadable-file case is left out');
  for (const [request, status, body] of cases) {
    const r = await raw(server.port, request);
    const what = JSON.stringify(request.split('\r\n')[0]);
    assert.strictEqual(r.status, status, what);
    if (body) assert.ok(r.body.includes(body), what + ' sends the file');
    if (status !== 200) {
      assert.ok(!r.body.includes('secret') && !r.body.includes('root:'), what + ' sends nothing');
    }
    assert.strictEqual(server.child.exitCode, null, 'the server still runs after ' + what);
    assert.strictEqual((await raw(server.port, get('/a.js'))).status, 200, 'served after ' + what);
  }
  const head = await raw(server.port, get('/sub/b.wasm'));
  assert.match(head.head, /Content-Type: application\/wasm/i);
});

test('files replaced while they are asked for, as a rebuild does, never stop the server', async () => {
  const file = path.join(root, 'flicker.js');
  const folder = path.join(root, 'flicker');
  const tmpFile = path.join(root, 'flicker.new');
  let stop = false;
  let turns = 0;
  // Removes and puts back a file and a folder as fast as the event loop allows.
  const churn = (async () => {
    while (!stop) {
      fs.rmSync(file, { force: true });
      fs.rmSync(folder, { recursive: true, force: true });
      await new Promise((r) => setImmediate(r));
      fs.writeFileSync(tmpFile, 'let f = ' + turns + ';');
      fs.renameSync(tmpFile, file);
      fs.mkdirSync(folder);
      fs.writeFileSync(path.join(folder, 'index.html'), 'f');
      await new Promise((r) => setImmediate(r));
      turns++;
    }
  })();
  const seen = new Set();
  const deadline = Date.now() + 1500;
  while (Date.now() < deadline) {
    const rs = await Promise.all(['/flicker.js', '/flicker/', '/flicker'].map(
      (p) => raw(server.port, get(p))));
    for (const r of rs) seen.add(r.status);
    assert.strictEqual(server.child.exitCode, null, 'the server still runs');
  }
  stop = true;
  await churn;
  for (const s of seen) assert.ok(s === 200 || s === 404, 'status ' + s);
  assert.strictEqual((await raw(server.port, get('/a.js'))).status, 200);
});

test('a busy port is refused in one sentence that names it and how to choose another', async () => {
  const holder = net.createServer();
  await new Promise((r) => holder.listen(0, '127.0.0.1', r));
  const port = holder.address().port;
  try {
    const r = await startProgram(port);
    assert.strictEqual(r.url, undefined);
    assert.strictEqual(r.code, 1);
    assert.strictEqual(r.err.trim().split('\n').length, 1, r.err);
    assert.match(r.err, new RegExp('port ' + port + ' .*busy.*LUDO_WEB_PORT='));
    assert.doesNotMatch(r.err, /Unhandled|EADDRINUSE|\n\s+at /);
  } finally {
    holder.close();
  }
});

// One GET with the given headers; resolves with the status, the headers and the body as bytes.
function fetchRaw(port, target, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = require('node:http').get({ host: '127.0.0.1', port, path: target, headers }, (res) => {
      const chunks = [];
      res.on('data', (d) => chunks.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers,
                                    body: Buffer.concat(chunks) }));
    });
    req.setTimeout(5000, () => req.destroy(new Error('no answer to ' + target)));
    req.on('error', reject);
  });
}

test('files go compressed as the client takes them, cached for long only under a hashed name', async () => {
  const zlib = require('node:zlib');
  const code = Buffer.from('function ludo() { return 42; }\n'.repeat(2000));
  fs.writeFileSync(path.join(root, 'ludo.0123456789ab.wasm'), code);
  fs.writeFileSync(path.join(root, 'page.html'), code);
  fs.copyFileSync(path.join(__dirname, 'static-server.js'), path.join(root, 'pic.png'));
  const cases = [
    // [path, Accept-Encoding, encoding sent, Cache-Control]
    ['/ludo.0123456789ab.wasm', 'gzip, deflate, br', 'br', 'public, max-age=31536000, immutable'],
    ['/ludo.0123456789ab.wasm', 'gzip', 'gzip', 'public, max-age=31536000, immutable'],
    ['/ludo.0123456789ab.wasm', 'br;q=0, gzip;q=0.5', 'gzip', 'public, max-age=31536000, immutable'],
    ['/ludo.0123456789ab.wasm', '', undefined, 'public, max-age=31536000, immutable'],
    ['/page.html', 'br', 'br', 'no-cache'],
    ['/page.html?v=2', 'identity', undefined, 'no-cache'],
    ['/pic.png', 'br, gzip', undefined, 'no-cache'],  // pictures are sent as they are
  ];
  for (const [target, accept, encoding, cache] of cases) {
    const r = await fetchRaw(server.port, target, accept ? { 'Accept-Encoding': accept } : {});
    const what = target + ' with "' + accept + '"';
    assert.strictEqual(r.status, 200, what);
    assert.strictEqual(r.headers['content-encoding'], encoding, what);
    assert.strictEqual(r.headers['cache-control'], cache, what);
    assert.strictEqual(Number(r.headers['content-length']), r.body.length, what);
    const body = encoding === 'br' ? zlib.brotliDecompressSync(r.body)
               : encoding === 'gzip' ? zlib.gunzipSync(r.body) : r.body;
    const file = fs.readFileSync(path.join(root, target.split('?')[0]));
    assert.ok(body.equals(file), what + ' arrives whole');
    if (encoding) assert.ok(r.body.length < file.length / 10, what + ' is compressed');
    // Asked again with what it was sent under: unchanged, so 304 and no body.
    const again = await fetchRaw(server.port, target, { 'Accept-Encoding': accept,
                                                        'If-None-Match': r.headers.etag });
    assert.strictEqual(again.status, 304, what + ' again');
    assert.strictEqual(again.body.length, 0);
  }
  // Another build's file under the same name is another ETag: sent whole again.
  const before = await fetchRaw(server.port, '/page.html', { 'Accept-Encoding': 'gzip' });
  fs.writeFileSync(path.join(root, 'page.html'), 'new page');
  const after = await fetchRaw(server.port, '/page.html',
                               { 'Accept-Encoding': 'gzip', 'If-None-Match': before.headers.etag });
  assert.strictEqual(after.status, 200);
  assert.strictEqual(zlib.gunzipSync(after.body).toString(), 'new page');
});
