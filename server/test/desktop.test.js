// Two desktop programs (ludo, under the X display the tests run with) play one match through a
// room code, each driven by a scripted player that rolls and picks coins with the keyboard, to
// the winners list; the second one is killed in the middle and started again without the code,
// and takes its seat back with the token it stored. Then the process holding a room is killed
// with kill -9 mid-match: both programs get back in on the other process and finish the match.
// Last, a room of three seats that its creator starts with two players in, played through a
// loopback relay that cuts the joiner's connection once mid-match (no process dies): the joiner
// shows the reconnect banner, gets back in with its token, and both finish with one order.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { spawn, spawnSync } = require('node:child_process');
const { Harness } = require('./harness');

const LUDO = path.join(process.env.LUDO_BINARY_DIR || '', 'host', 'ludo', 'ludo');
const canRun = fs.existsSync(LUDO) && !!process.env.DISPLAY &&
  spawnSync('sqlite3', ['-version']).status === 0;

// A settings store of the game's own layout with these settings.
function store(file, settings) {
  const rows = Object.entries(settings).map(([k, v]) => `INSERT INTO kv VALUES ('${k}', '${v}');`);
  const r = spawnSync('sqlite3', [file, `CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);${rows.join('')}`]);
  assert.strictEqual(r.status, 0, String(r.stderr));
}

// Runs the program; `watch` sees its output as it comes.
function ludo(args, { watch, limitMs = 50000 } = {}) {
  const child = spawn(LUDO, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  const take = (d) => { out += d; if (watch) watch(out); };
  child.stdout.on('data', take);
  child.stderr.on('data', take);
  const timer = setTimeout(() => child.kill('SIGKILL'), limitMs);
  const done = new Promise((resolve) => child.on('exit', (code, signal) => {
    clearTimeout(timer);
    resolve({ code, signal, out });
  }));
  return { child, done };
}

const orderOf = (out) => (out.match(/^online: room \w+ ends, finishing order ([\d ]+)$/m) || [])[1];
const winnersOf = (out) => (out.match(/^online: the match is over, winners list ([\d ]+)$/m) || [])[1];

// The players' script: roll and move coin 1 or 2 whenever they may, until the room's match is over.
const PLAY = '0 stop-after-match\n3 key space,1,2 every 0.1 until 3000\n';

// Redis and `servers` room processes, and a scratch folder with Ann's and Bob's stores (two
// coins, the fastest speed; `avatars` may name theirs) and the players' script, all removed
// after the test.
async function twoPlayers(t, { servers = 1, args = [], avatars = {} } = {}) {
  const h = await Harness.start({
    servers,
    env: { LUDO_COMPUTER_MS: '20', LUDO_TURN_MS: '400', LUDO_HOLD_MS: '20000' },
    args,
  });
  t.after(() => h.stop());
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ludo-desktop-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const script = path.join(dir, 'play.script');
  fs.writeFileSync(script, PLAY);
  const setup = { coinOptions: '2', SpeedBar: '0.28' };
  const avatar = (who) => (avatars[who] ? { guestModeImgNo: avatars[who] } : {});
  store(path.join(dir, 'ann.db'), { ...setup, guestName: 'Ann', ...avatar('ann') });
  store(path.join(dir, 'bob.db'), { ...setup, guestName: 'Bob', ...avatar('bob') });
  return { h, dir, script };
}

test('two desktop programs play a room to its winners list; a restarted one rejoins',
  { skip: !canRun && 'needs the ludo program, a display and sqlite3' }, async (t) => {
    const { h, dir, script } = await twoPlayers(t, { avatars: { ann: '2', bob: '5' } });
    const common = (who, seed) => ['--store', path.join(dir, `${who}.db`), '--seed', String(seed),
      '--server', h.url(0), '--input', script];

    let resolveCode;
    const code = new Promise((r) => { resolveCode = r; });
    const ann = ludo([...common('ann', 1), '--create', '--seats', '2',
      '--screenshot', path.join(dir, 'ann.png')], {
      watch: (out) => { const m = out.match(/online: in room (\w{6}), seat 0/); if (m) resolveCode(m[1]); },
    });
    const roomCode = await code;
    // Bob joins by the code, and is cut off once a few rolls have been played.
    let bobRolled = 0;
    const first = ludo([...common('bob', 2), '--join', roomCode], {
      watch: (out) => { bobRolled = (out.match(/^setCoinMovingOff call curTurnPlayer/mg) || []).length; },
    });
    for (let i = 0; i < 400 && bobRolled < 12; ++i) await new Promise((r) => setTimeout(r, 25));
    assert.ok(bobRolled >= 12, 'the match got going on the second program');
    first.child.kill('SIGKILL');
    const cut = await first.done;
    assert.match(cut.out, new RegExp(`online: in room ${roomCode}, seat 1`));

    // Started again with no code: the stored seat token takes it back into the running match.
    const again = ludo([...common('bob', 3), '--screenshot', path.join(dir, 'bob.png')]);
    const [a, b] = await Promise.all([ann.done, again.done]);
    assert.strictEqual(a.code, 0, a.out.slice(-3000));
    assert.strictEqual(b.code, 0, b.out.slice(-3000));
    assert.match(b.out, new RegExp(`online: in room ${roomCode}, seat 1`));
    assert.match(b.out, /took the room's match/);
    assert.ok(orderOf(a.out), `no end in:\n${a.out.slice(-2000)}`);
    assert.strictEqual(orderOf(b.out), orderOf(a.out), 'one finishing order');
    // Each board shows the winners list of the room's order.
    assert.strictEqual(winnersOf(a.out), orderOf(a.out).split(' ')[0]);
    assert.strictEqual(winnersOf(b.out), orderOf(a.out).split(' ')[0]);
    assert.doesNotMatch(a.out + b.out, /differs from the room's/);
    assert.match(h.output(0), new RegExp(`room ${roomCode}: seat 1 back`));
  });

test('the process holding the room is killed: both programs finish the match on the other',
  { skip: !canRun && 'needs the ludo program, a display and sqlite3' }, async (t) => {
    const { h, dir, script } = await twoPlayers(t, { servers: 2 });
    const both = `${h.url(0)},${h.url(1)}`;
    let resolveCode;
    const code = new Promise((r) => { resolveCode = r; });
    let turns = 0;
    const ann = ludo(['--store', path.join(dir, 'ann.db'), '--seed', '4', '--server', both,
      '--create', '--seats', '2', '--input', script], {
      watch: (out) => {
        const m = out.match(/online: in room (\w{6}), seat 0/);
        if (m) resolveCode(m[1]);
        turns = (out.match(/^setCoinMovingOff call curTurnPlayer/mg) || []).length;
      },
    });
    const roomCode = await code;
    const bob = ludo(['--store', path.join(dir, 'bob.db'), '--seed', '5', '--server', h.url(1),
      '--join', roomCode, '--input', script]);
    for (let i = 0; i < 400 && turns < 12; ++i) await new Promise((r) => setTimeout(r, 25));
    assert.ok(turns >= 12, 'the match got going');
    assert.match(h.output(0), new RegExp(`room ${roomCode} created`), 'the room is on the first process');
    await h.kill9(0);
    const [a, b] = await Promise.all([ann.done, bob.done]);
    for (const r of [a, b]) {
      assert.strictEqual(r.code, 0, r.out.slice(-3000));
      assert.match(r.out, /online: connection lost, getting back in[\s\S]*online: connection back/);
    }
    assert.ok(orderOf(a.out), `no end in:\n${a.out.slice(-2000)}`);
    assert.strictEqual(orderOf(b.out), orderOf(a.out), 'one finishing order');
    assert.strictEqual(winnersOf(a.out), orderOf(a.out).split(' ')[0]);
    assert.strictEqual(winnersOf(b.out), orderOf(a.out).split(' ')[0]);
    assert.match(h.output(1), new RegExp(`room ${roomCode} restored`));
  });

// A loopback TCP relay to a port named later; cut(from) drops, at once, every connection it took
// from the from-th on (counted from 0), as a network that goes away does, and it goes on taking
// new ones.
function startRelay() {
  const pairs = [];
  const relay = { target: 0, port: 0, taken: 0 };
  const server = net.createServer((down) => {
    const up = net.connect(relay.target, '127.0.0.1');
    pairs.push({ down, up, index: relay.taken++ });
    const end = () => { down.destroy(); up.destroy(); };
    down.on('error', end).on('close', end);
    up.on('error', end).on('close', end);
    down.pipe(up);
    up.pipe(down);
  });
  relay.cut = (from) => {
    for (const p of pairs) if (p.index >= from) { p.down.destroy(); p.up.destroy(); }
  };
  relay.close = () => new Promise((resolve) => { relay.cut(0); server.close(() => resolve()); });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    relay.port = server.address().port;
    resolve(relay);
  }));
}

test('a 3-seat room started with two players in; the joiner\'s connection is cut and it gets back in',
  { skip: !canRun && 'needs the ludo program, a display and sqlite3' }, async (t) => {
    const relay = await startRelay();
    t.after(() => relay.close());
    // The room's process names the relay as its address: the programs' room connections go
    // through it (their matchmaking goes straight to the process).
    const { h, dir, script: bobScript } = await twoPlayers(t, { args: ['--public', `127.0.0.1:${relay.port}`] });
    relay.target = Number(new URL(h.url(0)).port);
    // The creator taps Start (a disabled button until the second player is in) between its
    // keys, for as long as the room may take to fill; the joiner plays with the keys alone.
    const lines = ['0 stop-after-match'];
    for (let k = 30; k < 6000; ++k) {
      if (k % 5 === 0) lines.push(`${k / 10} tap 270 663`);
      lines.push(`${k / 10} key space,1,2`);
    }
    lines.push('600 key space,1,2 every 0.1 until 3000');
    const annScript = path.join(dir, 'ann.script');
    fs.writeFileSync(annScript, `${lines.join('\n')}\n`);

    let resolveCode;
    const code = new Promise((r) => { resolveCode = r; });
    const ann = ludo(['--store', path.join(dir, 'ann.db'), '--seed', '6', '--server', h.url(0),
      '--size', '540x960', '--create', '--seats', '3', '--input', annScript], {
      watch: (out) => { const m = out.match(/online: in room (\w{6}), seat 0/); if (m) resolveCode(m[1]); },
    });
    const roomCode = await code;
    const bobFrom = relay.taken;  // the creator's room connection is the one before
    let turns = 0;
    const bob = ludo(['--store', path.join(dir, 'bob.db'), '--seed', '7', '--server', h.url(0),
      '--join', roomCode, '--input', bobScript], {
      watch: (out) => { turns = (out.match(/^setCoinMovingOff call curTurnPlayer/mg) || []).length; },
    });
    for (let i = 0; i < 400 && turns < 12; ++i) await new Promise((r) => setTimeout(r, 25));
    assert.ok(turns >= 12, 'the match got going');
    assert.ok(relay.taken > bobFrom, 'the joiner came through the relay');
    relay.cut(bobFrom);
    const [a, b] = await Promise.all([ann.done, bob.done]);
    assert.strictEqual(a.code, 0, a.out.slice(-3000));
    assert.strictEqual(b.code, 0, b.out.slice(-3000));
    // Started by its creator with two in: the third seat stays empty.
    assert.match(h.output(0), new RegExp(`room ${roomCode}: match started, seats 002`));
    assert.match(b.out,
      /online: connection lost, getting back in[\s\S]*the banner says "Connection lost[\s\S]*online: connection back/);
    assert.doesNotMatch(a.out, /online: connection lost/, 'only the joiner was cut off');
    assert.match(h.output(0), new RegExp(`room ${roomCode}: seat 1 back`));
    assert.ok(orderOf(a.out), `no end in:\n${a.out.slice(-2000)}`);
    assert.strictEqual(orderOf(b.out), orderOf(a.out), 'one finishing order');
    assert.strictEqual(winnersOf(a.out), orderOf(a.out).split(' ')[0]);
    assert.strictEqual(winnersOf(b.out), orderOf(a.out).split(' ')[0]);
    assert.doesNotMatch(a.out + b.out, /differs from the room's/);
  });
