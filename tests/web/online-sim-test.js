// The browser build's online client (ludo-sim.js under Node, on the page's WebSocket transport)
// against the room and against a hostile server: a whole match with a native ludo-sim through
// a room code (same finishing order, every state hash agreeing, the browser client dropping
// and rejoining), an unknown code refused, the same through the page's server (room-proxy.js)
// with the process holding the room killed, and the transport's bounds (an HTTP answer over
// 256 KB fails, a message over 1 MB closes the connection, one of exactly 1 MB does not).
//
// Needs LUDO_WEB_SIM (the browser build's ludo-sim.js), LUDO_NATIVE_SIM (a native ludo-sim),
// LUDO_RULES_WASM and the server's npm packages (scripts/server --install), redis-server.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');

const SERVER = path.join(__dirname, '..', '..', 'server');
const { Harness } = require(path.join(SERVER, 'test', 'harness.js'));
const { runSim, orderOf, checkedOf } = require(path.join(SERVER, 'test', 'sim-run.js'));
const { startServer } = require('./static-server');
const { hostileRoom } = require('./hostile-room');

const WEB_SIM = process.env.LUDO_WEB_SIM;
const NATIVE_SIM = process.env.LUDO_NATIVE_SIM;
const FAST = ['--coins', '2'];
const ENV = { LUDO_COMPUTER_MS: '2', LUDO_MESSAGES_PER_SECOND: '1000', LUDO_JOINS_PER_MINUTE: '1000', LUDO_TURN_MS: '2000' };

// Runs one client (the browser build's when `web`); resolves with its output and status, and
// hands the room code to `onRoom` once it is printed.
function sim(web, args, options) {
  const command = web ? [process.execPath, '--experimental-websocket', '--no-experimental-fetch', WEB_SIM] : [NATIVE_SIM];
  return runSim(command, args, options).done;
}

test('the browser build against the room', async (t) => {
  const h = await Harness.start({ servers: 1, env: ENV });
  t.after(() => h.stop());

  await t.test('a whole match with a native client through a room code; the browser client drops and rejoins', async () => {
    let resolveCode;
    const code = new Promise((r) => { resolveCode = r; });
    const web = sim(true, ['--online', h.url(0), '--create', ...FAST, '--name', 'Web', '--drop-after', '15'], { onRoom: resolveCode });
    const native = sim(false, ['--online', h.url(0), '--join', await code, '--name', 'Ann']);
    const [w, n] = await Promise.all([web, native]);
    assert.strictEqual(w.code, 0, w.err);
    assert.strictEqual(n.code, 0, n.err);
    assert.strictEqual(orderOf(w), orderOf(n));
    assert.ok(checkedOf(w) > 20 && checkedOf(n) > 20);
    assert.match(w.err, /connection lost, rejoining[\s\S]*back in the room/);
  });

  await t.test('an unknown code is refused with the server\'s reason', async () => {
    const r = await sim(true, ['--online', h.url(0), '--join', 'ZZZZZZ'], { limitS: 20 });
    assert.strictEqual(r.code, 1);
    assert.match(r.err, /not found/);
  });
});

test('through the page\'s own server, which passes the rooms on to two processes', async (t) => {
  // A short turn limit: the idle seat's turns pass quickly.
  const h = await Harness.start({ servers: 2, env: { ...ENV, LUDO_TURN_MS: '60' } });
  const page = await startServer(__dirname, 0, { rooms: [h.url(0), h.url(1)] });
  t.after(async () => { await page.close(); await h.stop(); });
  const at = page.url.replace(/^http/, 'ws');

  await t.test('a whole match; the process holding the room is killed and both finish it on the other', async () => {
    let resolveCode;
    const code = new Promise((r) => { resolveCode = r; });
    const web = sim(true, ['--online', at, '--create', ...FAST, '--name', 'Web'], { onRoom: resolveCode });
    const c = await code;
    // Ann never acts (the turn limit plays her seat), so the match lasts until the kill.
    const native = sim(false, ['--online', at, '--join', c, '--name', 'Ann', '--idle']);
    const holder = [0, 1].find((i) => h.output(i).includes(`room ${c} created`));
    assert.ok(holder !== undefined, 'one process holds the room');
    await new Promise((r) => setTimeout(r, 300));
    await h.kill9(holder);
    const [w, n] = await Promise.all([web, native]);
    const logs = `\nWeb: ${w.err}\nAnn: ${n.err}\nthe other process:\n${h.output(1 - holder).slice(-2000)}`;
    assert.strictEqual(w.code, 0, logs);
    assert.strictEqual(n.code, 0, logs);
    assert.strictEqual(orderOf(w), orderOf(n));
    checkedOf(w);
    checkedOf(n);
    assert.match(h.output(1 - holder), new RegExp(`room ${c} restored`));
  });
});

test('both transports\' bounds against a hostile server', async (t) => {
  const MB = 1024 * 1024;
  // The page may not send 1009 from a script, so it closes with 4009; the desktop sends 1009.
  const cases = [
    { name: 'an HTTP answer over 256 KB fails the request', answer: 256 * 1024 + 1, err: /answer too large/ },
    { name: 'a message over 1 MB closes the connection', message: MB + 1, closes: { web: [4009], native: [1009] } },
    { name: 'a message of exactly 1 MB is taken', message: MB, closes: { web: [1000], native: [1000] } },
  ];
  for (const web of [true, false]) {
    for (const c of cases) {
      await t.test(`${web ? 'browser build' : 'desktop'}: ${c.name}`, async () => {
        const s = await hostileRoom(c);
        t.after(() => s.stop());
        const r = await sim(web, ['--online', s.url, '--join', 'ABCDEF'], { limitS: 20 });
        assert.strictEqual(r.code, 1, r.out);
        if (c.err) assert.match(r.err, c.err);
        if (c.closes) {
          const expected = c.closes[web ? 'web' : 'native'];
          assert.deepStrictEqual(await s.closed(expected.length), expected, r.err);
        }
      });
    }
  }
});
