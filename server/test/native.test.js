// The game's own client (ludo-sim --online, the C++ online session over libwebsockets) against
// the room: a whole match between two native clients with the same finishing order and every
// hash agreeing, a dropped connection, a restarted client rejoining with its stored token, the
// turn limit, the refusals, and the kill -9 of the process holding the room.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Harness } = require('./harness');
const { runSim, orderOf, checkedOf } = require('./sim-run');

const SIM = path.join(process.env.LUDO_BINARY_DIR || '', 'host', 'sim', 'ludo-sim');
const FAST = ['--coins', '2'];
const haveSim = fs.existsSync(SIM);

// Runs ludo-sim; `done` resolves with its output and status. `onRoom` gets the code once printed.
function sim(args, options) { return runSim([SIM], args, options); }

async function pair(hUrlA, hUrlB, extraA = [], extraB = []) {
  let resolveCode;
  const code = new Promise((r) => { resolveCode = r; });
  const a = sim(['--online', hUrlA, '--create', ...FAST, '--name', 'Ann', ...extraA], { onRoom: resolveCode });
  const b = sim(['--online', hUrlB, '--join', await code, '--name', 'Bob', ...extraB]);
  return Promise.all([a.done, b.done]);
}

const ENV = { LUDO_COMPUTER_MS: '2', LUDO_MESSAGES_PER_SECOND: '1000', LUDO_JOINS_PER_MINUTE: '1000', LUDO_TURN_MS: '60', LUDO_HOLD_MS: '20000', LUDO_QUICK_WAIT_MS: '400' };

test('native clients', { skip: !haveSim && 'ludo-sim not built' }, async (t) => {
  const h = await Harness.start({ servers: 2, env: ENV });
  t.after(() => h.stop());

  await t.test('a whole match through a room code, one client dropping and rejoining', async () => {
    const [a, b] = await pair(h.url(0), h.url(1), [], ['--drop-after', '15']);
    assert.strictEqual(a.code, 0, a.err);
    assert.strictEqual(b.code, 0, b.err);
    assert.strictEqual(orderOf(a), orderOf(b));
    assert.ok(checkedOf(a) > 20 && checkedOf(b) > 20);
    assert.match(b.err, /connection lost, rejoining[\s\S]*back in the room/);
  });

  await t.test('quick match: two clients meet in one public room, computers take the other seats', async () => {
    const a = sim(['--online', h.url(0), '--quick', ...FAST, '--name', 'Ann']);
    await new Promise((r) => setTimeout(r, 100));
    const b = sim(['--online', h.url(1), '--quick', ...FAST, '--name', 'Bob']);
    const [ra, rb] = await Promise.all([a.done, b.done]);
    assert.strictEqual(ra.code, 0, ra.err);
    assert.strictEqual(rb.code, 0, rb.err);
    assert.strictEqual(ra.out.match(/^room (\w+)$/m)[1], rb.out.match(/^room (\w+)$/m)[1]);
    assert.strictEqual(orderOf(ra), orderOf(rb));
    assert.strictEqual(orderOf(ra).split(',').length, 4, 'four seats played');
  });

  await t.test('refusals: an unknown code, a started room, a bad address', async () => {
    const unknown = await sim(['--online', h.url(0), '--join', 'ZZZZZZ']).done;
    assert.strictEqual(unknown.code, 1);
    assert.match(unknown.err, /not found/);
    let resolveCode;
    const code = new Promise((r) => { resolveCode = r; });
    const a = sim(['--online', h.url(0), '--create', ...FAST, '--name', 'Ann'], { onRoom: resolveCode });
    const c = await code;
    // Bob never acts, so the turn limit keeps the match going while Cy tries to come in.
    const b = sim(['--online', h.url(0), '--join', c, '--name', 'Bob', '--idle']);
    await new Promise((r) => setTimeout(r, 300));
    const late = await sim(['--online', h.url(0), '--join', c, '--name', 'Cy']).done;
    assert.strictEqual(late.code, 1);
    assert.match(late.err, /already started|full/);
    a.child.kill('SIGKILL');
    b.child.kill('SIGKILL');
    await Promise.all([a.done, b.done]);
    const nowhere = await sim(['--online', 'ws://127.0.0.1:1', '--create'], { limitS: 3 }).done;
    assert.strictEqual(nowhere.code, 1);
  });

  await t.test('a client killed and started again rejoins with its stored token; an idle seat is played by the turn limit', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ludo-online-'));
    t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
    const tokenFile = path.join(dir, 'bob.token');
    let resolveCode;
    const code = new Promise((r) => { resolveCode = r; });
    const a = sim(['--online', h.url(0), '--create', ...FAST, '--name', 'Ann'], { onRoom: resolveCode });
    const c = await code;
    const first = sim(['--online', h.url(0), '--join', c, '--name', 'Bob', '--token-file', tokenFile, '--idle']);
    for (let i = 0; i < 100 && !fs.existsSync(tokenFile); ++i) await new Promise((r) => setTimeout(r, 20));
    assert.ok(fs.existsSync(tokenFile), 'the seat token was stored');
    await new Promise((r) => setTimeout(r, 400));  // a few of its turns pass the limit
    first.child.kill('SIGKILL');
    await first.done;
    const again = await sim(['--online', h.url(0), '--name', 'Bob', '--token-file', tokenFile]).done;
    const ra = await a.done;
    assert.strictEqual(again.code, 0, again.err);
    assert.strictEqual(orderOf(again), orderOf(ra));
    assert.match(h.output(0), new RegExp(`room ${c}: seat 1 ran out of time, the computer plays`));
    assert.match(h.output(0), new RegExp(`room ${c}: seat 1 back`));
  });

  await t.test('kill -9 of the process holding the room: both clients finish it on the other', async () => {
    const both = `${h.url(0)},${h.url(1)}`;
    let resolveCode;
    const code = new Promise((r) => { resolveCode = r; });
    const a = sim(['--online', both, '--create', ...FAST, '--name', 'Ann'], { onRoom: resolveCode });
    const c = await code;
    // Bob (idle: his turns take the turn limit) keeps the match long enough to be cut.
    const b = sim(['--online', h.url(1), '--join', c, '--name', 'Bob', '--idle']);
    await new Promise((r) => setTimeout(r, 300));
    await h.kill9(0);
    const [ra, rb] = await Promise.all([a.done, b.done]);
    const logs = `\nAnn: ${ra.err}\nBob: ${rb.err}\nthe other process:\n${h.output(1).slice(-3000)}`;
    assert.strictEqual(ra.code, 0, logs);
    assert.strictEqual(rb.code, 0, logs);
    assert.strictEqual(orderOf(ra), orderOf(rb));
    checkedOf(ra);
    checkedOf(rb);
    assert.match(h.output(1), new RegExp(`room ${c} restored`));
  });
});
