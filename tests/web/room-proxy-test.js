// The page's server passing the game's matchmaking and room connections on (room-proxy.js),
// against stand-in room processes on free loopback ports: an answer comes back without its
// public address and the room connection then goes to the process that answered; a process
// that does not answer is passed over; the player's address reaches the process and what the
// browser claimed does not; and a table of requests it must refuse, each answered while the
// server stays up. Run: node room-proxy-test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { startServer } = require('./static-server');

// A stand-in room process: answers each matchmaking POST with a seat on itself (or `answer`
// bytes) and each room connection with its own name; records the headers it was sent.
async function standIn(name, { answer = null } = {}) {
  const seen = [];
  const server = http.createServer((req, res) => {
    const parts = [];
    req.on('data', (c) => parts.push(c));
    req.on('end', () => {
      seen.push({ url: req.url, headers: req.headers, body: Buffer.concat(parts).toString() });
      res.writeHead(200, { 'Content-Type': 'application/json' });
      res.end(answer !== null ? Buffer.alloc(answer, 0x20) : JSON.stringify({
        room: { roomId: 'ROOM01', processId: name, publicAddress: `127.0.0.1:${server.address().port}` },
        sessionId: 's1',
      }));
    });
  });
  server.on('upgrade', (req, socket) => {
    seen.push({ url: req.url, headers: req.headers, upgrade: true });
    socket.end(`HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n${name}`);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { name, seen, url: `ws://127.0.0.1:${server.address().port}`, stop: () => new Promise((r) => { server.closeAllConnections(); server.close(r); }) };
}

// A port nothing listens on.
async function deadPort() {
  const s = net.createServer();
  await new Promise((r) => s.listen(0, '127.0.0.1', r));
  const { port } = s.address();
  await new Promise((r) => s.close(r));
  return port;
}

// One raw exchange with the page's server: the bytes sent, everything read until it closes
// (or `untilText` appears).
function raw(port, text, untilText) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    let got = '';
    const end = () => { socket.destroy(); resolve(got); };
    socket.setTimeout(5000, end);
    socket.on('data', (d) => { got += d; if (untilText && got.includes(untilText)) end(); });
    socket.on('close', end);
    socket.on('error', end);
    socket.write(text);
  });
}

function post(port, pathname, body, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: pathname, method: 'POST',
                               headers: { 'Content-Type': 'application/json', ...headers } }, (res) => {
      const parts = [];
      res.on('data', (c) => parts.push(c));
      res.on('end', () => resolve({ status: res.statusCode, body: Buffer.concat(parts).toString() }));
    });
    req.on('error', reject);
    req.end(body);
  });
}

const upgradeText = (p) => `GET ${p} HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
  'Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n';

test('the page server and its rooms', async (t) => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'ludo-room-proxy-'));
  fs.writeFileSync(path.join(site, 'index.html'), '<p>home</p>');
  const a = await standIn('procA');
  const b = await standIn('procB');
  const dead = `ws://127.0.0.1:${await deadPort()}`;
  const page = await startServer(site, 0, { rooms: [dead, a.url, b.url] });
  const port = Number(new URL(page.url).port);
  t.after(async () => { await page.close(); await a.stop(); await b.stop(); fs.rmSync(site, { recursive: true, force: true }); });

  await t.test('an answer loses its public address; its room connection goes to the process that answered', async () => {
    const seats = [];
    for (let i = 0; i < 4; ++i) {
      const r = await post(port, '/matchmake/joinById/ABCDEF', '{"version":1}', { 'X-Forwarded-For': '6.6.6.6', 'X-Real-IP': '6.6.6.6' });
      assert.strictEqual(r.status, 200);
      const doc = JSON.parse(r.body);
      assert.strictEqual(doc.room.publicAddress, undefined);
      seats.push(doc.room.processId);
    }
    // The dead process is passed over: both live ones answer in turn.
    assert.deepStrictEqual([...new Set(seats)].sort(), ['procA', 'procB']);
    for (const s of [...a.seen, ...b.seen]) {
      assert.strictEqual(s.headers['x-real-ip'], '127.0.0.1');
      assert.strictEqual(s.headers['x-forwarded-for'], undefined);
      assert.strictEqual(s.body, '{"version":1}');
    }
    for (const name of ['procA', 'procB']) {
      const got = await raw(port, upgradeText(`/${name}/ROOM01?sessionId=s1`), name);
      assert.match(got, new RegExp(`^HTTP/1.1 101[\\s\\S]*${name}$`));
    }
    assert.ok(a.seen.some((s) => s.upgrade && s.url === '/procA/ROOM01?sessionId=s1'));
    assert.ok(b.seen.some((s) => s.upgrade && s.url === '/procB/ROOM01?sessionId=s1'));
    // A page file is still a page file.
    assert.match(await raw(port, 'GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n'), /^HTTP\/1.1 200[\s\S]*<p>home<\/p>$/);
  });

  await t.test('requests it refuses, the server staying up', async () => {
    const big = 'x'.repeat(5000);
    const cases = [
      [`GET /matchmake/create/ludo HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`, /^HTTP\/1.1 405/],
      [`POST /matchmake/create/../../etc HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n`, /^HTTP\/1.1 400/],
      [`POST /matchmake/create/ludo HTTP/1.1\r\nHost: x\r\nContent-Length: ${big.length}\r\nConnection: close\r\n\r\n${big}`, /^HTTP\/1.1 413/],
      [upgradeText('/../procA/ROOM01'), /^HTTP\/1.1 400/],
      [upgradeText('/procA/ROOM01?a=<script>'), /^HTTP\/1.1 400/],
      [upgradeText('/index.html').replace('Upgrade: websocket', 'Upgrade: h2c'), /^HTTP\/1.1 400/],
    ];
    for (const [text, expected] of cases) {
      assert.match(await raw(port, text), expected, text.split('\r\n')[0]);
    }
  });

  await t.test('no process answering, or an answer too large: 502', async () => {
    const big = await standIn('procBig', { answer: 64 * 1024 + 1 });
    const none = await startServer(site, 0, { rooms: [dead] });
    const large = await startServer(site, 0, { rooms: [big.url] });
    t.after(async () => { await none.close(); await large.close(); await big.stop(); });
    assert.strictEqual((await post(Number(new URL(none.url).port), '/matchmake/create/ludo', '{}')).status, 502);
    assert.strictEqual((await post(Number(new URL(large.url).port), '/matchmake/create/ludo', '{}')).status, 502);
    assert.match(await raw(Number(new URL(none.url).port), upgradeText('/p/r?sessionId=s')), /^HTTP\/1.1 502/);
  });
});
