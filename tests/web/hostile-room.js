// hostile-room: a stand-in room server on a free loopback port that misbehaves on purpose, for
// the tests of the page's transport bounds: it answers every matchmaking POST with `answer`
// bytes (or a seat on itself when null, any origin allowed, as a page on another port asks) and
// sends one binary message of `message` bytes on each room connection, then closes it normally
// after 1.5 s; `closes` collects the close codes the client sent.
// Depends on the ws package of the server's npm packages. Usage:
//   const s = await hostileRoom({ message: 1024 * 1024 + 1 }); ... s.url, s.closes; await s.stop();
'use strict';
const http = require('node:http');
const path = require('node:path');
const { WebSocketServer } = require(path.join(__dirname, '..', '..', 'server', 'node_modules', 'ws'));

async function hostileRoom({ answer = null, message = 0 } = {}) {
  const server = http.createServer((req, res) => {
    if (req.method === 'OPTIONS') {
      res.writeHead(204, { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Methods': 'POST',
                           'Access-Control-Allow-Headers': 'Content-Type' });
      res.end();
      return;
    }
    req.resume();
    req.on('end', () => {
      res.writeHead(200, { 'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*' });
      res.end(answer !== null ? Buffer.alloc(answer, 0x20)
        : JSON.stringify({ room: { roomId: 'r', processId: 'p' }, sessionId: 's' }));
    });
  });
  const wss = new WebSocketServer({ server, maxPayload: 1024 });
  const closes = [];
  wss.on('connection', (ws) => {
    ws.on('close', (code) => closes.push(code));
    ws.send(Buffer.alloc(message, 0xc1));
    setTimeout(() => ws.close(1000), 1500);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return {
    url: `ws://127.0.0.1:${server.address().port}`,
    closes,
    // Resolves once `n` closes came (bounded), with the codes.
    closed: async (n) => {
      for (let i = 0; i < 100 && closes.length < n; ++i) await new Promise((r) => setTimeout(r, 20));
      return closes;
    },
    stop: () => new Promise((r) => { wss.close(); server.closeAllConnections(); server.close(r); }),
  };
}

module.exports = { hostileRoom };
