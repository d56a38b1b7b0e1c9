// The page's way to the online rooms: the page's server passes the game's matchmaking requests
// and its room connections on to the room server's processes, so the page reaches its rooms at
// its own address (ws://, or wss:// behind TLS) and no other origin is involved.
//
// Matchmaking: POST /matchmake/<method>/<name> with a JSON body of at most 4 KB goes to one of
// the processes (the next one when a process does not answer, so a killed process is passed
// over); the answer (at most 64 KB, within 10 s) comes back as it is, but for the room's public
// address, which is taken out so the game connects to the page's own address; the process
// that answered is remembered as the one holding the room's process id. A room connection
// (an upgrade to /<processId>/<roomId>?sessionId=...) goes to the process remembered for that
// id, else to the first. The processes see the player's own address (X-Real-IP, set here; what
// the browser sent in X-Real-IP or X-Forwarded-For is dropped), so their limits per address
// hold behind the page's server. Anything else on these paths is refused (400, 405, 413, 502),
// and no request can stop the server.
//
// Depends on Node's http and net. Usage:
//   const rooms = roomProxy(['ws://127.0.0.1:2567']);
//   if (rooms.handles(req)) rooms.request(req, res); server.on('upgrade', rooms.upgrade);
'use strict';
const http = require('node:http');
const net = require('node:net');

const kMaxRequest = 4 * 1024;
const kMaxAnswer = 64 * 1024;
const kAnswerMs = 10000;
const kMaxConnections = 4096;
const kKnownProcesses = 1024;
const roomPath = /^\/[A-Za-z0-9_-]{1,64}\/[A-Za-z0-9_-]{1,64}(\?[A-Za-z0-9_=&%.-]{0,256})?$/;
const matchmakePath = /^\/matchmake\/[A-Za-z]{1,20}\/[A-Za-z0-9_-]{1,64}$/;

// "ws://127.0.0.1:2567" (or http://) as { host, port }; throws on anything else.
function backendOf(address) {
  const u = new URL(address.replace(/^ws/, 'http'));
  if (u.protocol !== 'http:' || u.pathname !== '/' || u.search) {
    throw new Error(`not a room server address: ${address}`);
  }
  return { host: u.hostname.replace(/^\[|\]$/g, ''), port: Number(u.port || 80), address: u.host };
}

// The headers to pass on: the player's address in X-Real-IP, none the browser claimed.
function passedHeaders(req) {
  const out = {};
  for (const [k, v] of Object.entries(req.headers)) {
    if (k !== 'x-real-ip' && k !== 'x-forwarded-for' && k !== 'forwarded') out[k] = v;
  }
  out['x-real-ip'] = req.socket.remoteAddress || '';
  return out;
}

function roomProxy(addresses) {
  const backends = addresses.map(backendOf);
  if (!backends.length) throw new Error('no room server address');
  const byProcess = new Map();  // process id -> backend
  let next = 0;
  let connections = 0;

  function remember(processId, backend) {
    if (typeof processId !== 'string' || processId.length > 64) return;
    byProcess.delete(processId);
    byProcess.set(processId, backend);
    if (byProcess.size > kKnownProcesses) byProcess.delete(byProcess.keys().next().value);
  }

  function refuse(res, status) {
    if (res.headersSent) { res.destroy(); return; }
    res.writeHead(status, { 'Content-Length': 0 });
    res.end();
  }

  // One try at `backend`; resolves { status, body } or rejects (the next backend is asked).
  function ask(backend, req, body) {
    return new Promise((resolve, reject) => {
      const headers = passedHeaders(req);
      headers['content-length'] = String(body.length);
      delete headers.connection;
      const out = http.request({ host: backend.host, port: backend.port, method: 'POST',
                                 path: req.url, headers, timeout: kAnswerMs }, (answer) => {
        const parts = [];
        let size = 0;
        answer.on('data', (c) => {
          size += c.length;
          if (size > kMaxAnswer) { out.destroy(); reject(Object.assign(new Error('too large'), { final: true })); return; }
          parts.push(c);
        });
        answer.on('end', () => resolve({ status: answer.statusCode, type: answer.headers['content-type'], body: Buffer.concat(parts) }));
        answer.on('error', (e) => reject(Object.assign(e, { final: true })));
      });
      out.on('timeout', () => out.destroy(Object.assign(new Error('no answer'), { final: true })));
      out.on('error', reject);
      out.end(body);
    });
  }

  // The answer as the page's game should see it: no public address, the process remembered.
  function rewrite(answer, backend) {
    let doc;
    try { doc = JSON.parse(answer.body.toString('utf8')); } catch (e) { return answer.body; }
    if (doc && typeof doc === 'object' && doc.room && typeof doc.room === 'object') {
      const named = backends.find((b) => b.address === doc.room.publicAddress);
      remember(doc.room.processId, named || backend);
      delete doc.room.publicAddress;
    }
    return Buffer.from(JSON.stringify(doc));
  }

  function request(req, res) {
    if (req.method !== 'POST') {
      res.writeHead(405, { Allow: 'POST', 'Content-Length': 0 });
      res.end();
      return;
    }
    if (!matchmakePath.test(req.url)) { refuse(res, 400); return; }
    const parts = [];
    let size = 0;
    let over = false;
    req.on('data', (c) => {
      size += c.length;
      if (size > kMaxRequest) {
        if (!over) { over = true; refuse(res, 413); req.destroy(); }
        return;
      }
      parts.push(c);
    });
    req.on('error', () => res.destroy());
    req.on('end', async () => {
      if (over) return;
      const body = Buffer.concat(parts);
      const first = next++ % backends.length;
      for (let i = 0; i < backends.length; ++i) {
        const backend = backends[(first + i) % backends.length];
        try {
          const answer = await ask(backend, req, body);
          const out = rewrite(answer, backend);
          res.writeHead(answer.status, { 'Content-Type': answer.type || 'application/json',
                                         'Content-Length': out.length, 'Cache-Control': 'no-store' });
          res.end(out);
          return;
        } catch (e) {
          if (e.final) break;
        }
      }
      refuse(res, 502);
    });
  }

  // A room connection: the raw upgrade request passed on, then bytes both ways.
  function upgrade(req, socket, head) {
    const fail = (status) => {
      if (!socket.writable) { socket.destroy(); return; }
      socket.end(`HTTP/1.1 ${status} ${http.STATUS_CODES[status]}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`,
                 () => socket.destroy());
    };
    socket.on('error', () => socket.destroy());
    if (req.method !== 'GET' || !roomPath.test(req.url) ||
        String(req.headers.upgrade || '').toLowerCase() !== 'websocket') { fail(400); return; }
    if (connections >= kMaxConnections) { fail(503); return; }
    const processId = req.url.split('/')[1];
    const backend = byProcess.get(processId) || backends[0];
    connections++;
    let counted = true;
    const done = () => { if (counted) { counted = false; connections--; } };
    const up = net.connect(backend.port, backend.host);
    up.setTimeout(kAnswerMs, () => { if (!up.established) { up.destroy(); fail(502); } });
    up.on('connect', () => {
      up.established = true;
      up.setTimeout(0);
      let text = `GET ${req.url} HTTP/1.1\r\n`;
      for (const [k, v] of Object.entries(passedHeaders(req))) {
        for (const one of Array.isArray(v) ? v : [v]) text += `${k}: ${one}\r\n`;
      }
      up.write(text + '\r\n');
      if (head && head.length) up.write(head);
      up.pipe(socket);
      socket.pipe(up);
    });
    up.on('error', () => { if (!up.established) fail(502); else socket.destroy(); });
    up.on('close', () => { done(); socket.destroy(); });
    socket.on('close', () => { done(); up.destroy(); });
  }

  return {
    handles: (req) => typeof req.url === 'string' && req.url.startsWith('/matchmake/'),
    request,
    upgrade,
    backends: () => backends.map((b) => b.address),
  };
}

module.exports = { roomProxy };
