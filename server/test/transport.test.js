// The keep-alive pings, spread over the interval: every connection is pinged about once an
// interval, one that answers stays, one that never answers is closed after the retries, and
// the pings of one interval do not all go out at once.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const WebSocket = require('ws');
const { SpreadPingTransport } = require('../src/transport');

// The transport's ping rounds over bare connections (no room behind them).
class BareTransport extends SpreadPingTransport {
  onConnection(raw) {
    raw.pingCount = 0;
    raw.on('pong', () => { raw.pingCount = 0; });
  }
}

function open(url, options) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(url, options);
    ws.once('open', () => resolve(ws));
    ws.once('error', reject);
  });
}

test('answering connections stay, a silent one is closed, the pings are spread', async () => {
  const t = new BareTransport({ pingInterval: 400, pingMaxRetries: 2 });
  await new Promise((resolve) => t.listen(0, '127.0.0.1', undefined, resolve));
  const url = `ws://127.0.0.1:${t.server.address().port}`;
  const pingsAt = [];
  const answering = [];
  try {
    for (let i = 0; i < 8; ++i) {
      const ws = await open(url);
      ws.pings = 0;
      ws.on('ping', () => { ws.pings += 1; pingsAt.push(Date.now()); });
      answering.push(ws);
    }
    const silent = await open(url, { autoPong: false });
    const closedAt = new Promise((resolve) => silent.once('close', () => resolve(Date.now())));
    const t0 = Date.now();
    const closed = await Promise.race([closedAt, new Promise((r) => setTimeout(() => r(0), 5000))]);
    assert.ok(closed > 0, 'the silent connection was never closed');
    // Two pings unanswered, then closed at the third round: about three intervals.
    assert.ok(closed - t0 >= 700, `closed after ${closed - t0} ms, before its retries`);
    assert.ok(answering.every((ws) => ws.readyState === WebSocket.OPEN), 'an answering connection was closed');
    // The rounds that pinged the silent one twice pinged every other connection too.
    assert.ok(answering.every((ws) => ws.pings >= 2), `pings: ${answering.map((ws) => ws.pings)}`);
    // Spread: the first round's eight pings arrive over more than one slice of it.
    const first = pingsAt.slice(0, 8);
    assert.ok(Math.max(...first) - Math.min(...first) >= 100, 'the pings of a round went out at once');
  } finally {
    for (const ws of answering) ws.terminate();
    for (const c of t.wss.clients) c.terminate();
    t.shutdown();
    t.server.closeAllConnections();
    clearInterval(t.pingInterval);
  }
});
