// Online play in headless Chromium, through the page's own server (static-server.js passing the
// rooms on to two room processes): the browser build's ludo-sim in the page (sim.html: the
// browser's fetch and WebSocket) plays a whole match with a native ludo-sim through a room code,
// the same finishing order on both and every state hash agreeing; the browser's transport keeps
// its bounds against a hostile server (an answer over 256 KB, a message over 1 MB); and the
// game itself on an emulated phone joins a room by ?join=CODE and plays its seat with two
// desktop programs to the winners list (shots in LUDO_WEB_SHOTS: online-1-room.png ...).
// Environment also: LUDO_NATIVE_LUDO (the desktop program; sqlite3 writes its stores, and
// xvfb-run gives it a display when there is none).
// Environment: LUDO_WEB_DIR (the built page), LUDO_NATIVE_SIM (a native ludo-sim),
// LUDO_RULES_WASM, CHROMIUM; needs redis-server and the server's npm packages.
// Run: node --test online-page-test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const os = require('node:os');
const { spawn, spawnSync } = require('node:child_process');
const { launchChromium } = require('./browser.js');
const { startServer } = require('./static-server.js');
const { hostileRoom } = require('./hostile-room.js');
const { Harness } = require(path.join(__dirname, '..', '..', 'server', 'test', 'harness.js'));

const webDir = process.env.LUDO_WEB_DIR;
const nativeSim = process.env.LUDO_NATIVE_SIM;
const nativeLudo = process.env.LUDO_NATIVE_LUDO || '';
const FAST = ['--coins', '2'];
const ENV = { LUDO_COMPUTER_MS: '2', LUDO_MESSAGES_PER_SECOND: '1000', LUDO_JOINS_PER_MINUTE: '1000', LUDO_TURN_MS: '3000' };

// A native ludo-sim; resolves with its output and status.
function sim(args, limitS = 60) {
  const child = spawn(nativeSim, [...args, '--timeout', String(limitS)], { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  let err = '';
  child.stdout.on('data', (d) => { out += d; });
  child.stderr.on('data', (d) => { err += d; });
  const kill = setTimeout(() => child.kill('SIGKILL'), (limitS + 15) * 1000);
  return new Promise((resolve) => child.on('exit', (code) => { clearTimeout(kill); resolve({ code, out, err }); }));
}

// A desktop program (under this display, else a virtual one of its own); `watch` sees its
// output as it comes. stop() ends it (and its virtual display) if it is still running.
function ludo(args, watch) {
  const cmd = process.env.DISPLAY ? [nativeLudo, ...args]
    : ['xvfb-run', '-a', '-s', '-screen 0 900x1300x24', nativeLudo, ...args];
  const child = spawn(cmd[0], cmd.slice(1), { stdio: ['ignore', 'pipe', 'pipe'], detached: true });
  let out = '';
  const take = (d) => { out += d; if (watch) watch(out); };
  child.stdout.on('data', take);
  child.stderr.on('data', take);
  let exited = false;
  const stop = () => { if (!exited) { try { process.kill(-child.pid, 'SIGKILL'); } catch (e) { /* gone */ } } };
  const timer = setTimeout(stop, 240000);
  const done = new Promise((resolve) => child.on('exit', (code) => {
    exited = true;
    clearTimeout(timer);
    resolve({ code, out });
  }));
  return { done, stop, out: () => out };
}

// A settings store of the game's own layout with these settings.
function store(file, settings) {
  const rows = Object.entries(settings).map(([k, v]) => `INSERT INTO kv VALUES ('${k}', '${v}');`);
  const r = spawnSync('sqlite3', [file, `CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);${rows.join('')}`]);
  assert.strictEqual(r.status, 0, String(r.stderr));
}

const desktopOrderOf = (out) => (out.match(/^online: room \w+ ends, finishing order ([\d ]+)$/m) || [])[1];
const winnersOf = (out) => (out.match(/^online: the match is over, winners list ([\d ]+)$/m) || [])[1];

const orderOf = (text) => {
  const m = text.match(/^match 1: order ([\d,]+);/m);
  assert.ok(m, `no finishing order in:\n${text}`);
  return m[1];
};
const differedOf = (text) => {
  const m = text.match(/^hashes checked (\d+), differed (\d+)$/m);
  assert.ok(m, text);
  return { checked: Number(m[1]), differed: Number(m[2]) };
};

let h;
let page;
let browser;
test.before(async () => {
  h = await Harness.start({ servers: 2, env: ENV });
  page = await startServer(webDir, 0, { rooms: [h.url(0), h.url(1)] });
  browser = await launchChromium();
});
test.after(async () => {
  if (browser) await browser.close();
  if (page) await page.close();
  if (h) await h.stop();
});

test('ludo-sim in the page plays a whole match with a native client through a room code', async () => {
  const ctx = await browser.newContext();
  const tab = await ctx.newPage();
  const lines = [];
  tab.on('console', (m) => lines.push(m.text()));
  const at = page.url.replace(/^http/, 'ws');
  const args = ['--online', at, '--create', ...FAST, '--name', 'Page', '--timeout', '60'];
  await tab.goto(page.url + '/sim.html?' + args.map(encodeURIComponent).join('&'));
  await tab.waitForFunction(() => /^room \w{6}$/m.test(document.getElementById('out').textContent), null, { timeout: 20000 });
  const code = (await tab.evaluate(() => document.getElementById('out').textContent)).match(/^room (\w{6})$/m)[1];
  const native = await sim(['--online', at, '--join', code, ...FAST, '--name', 'Ann']);
  await tab.waitForFunction(() => document.title.startsWith('done'), null, { timeout: 60000 });
  const web = await tab.evaluate(() => document.getElementById('out').textContent);
  assert.strictEqual(await tab.title(), 'done 0', lines.join('\n'));
  assert.strictEqual(native.code, 0, native.err);
  assert.strictEqual(orderOf(web), orderOf(native.out));
  const w = differedOf(web);
  const n = differedOf(native.out);
  assert.ok(w.checked > 20 && n.checked > 20);
  assert.strictEqual(w.differed + n.differed, 0);
  await ctx.close();
});

test('the browser\'s transport keeps its bounds against a hostile server', async () => {
  const cases = [
    { answer: 256 * 1024 + 1, says: /answer too large/ },
    { message: 1024 * 1024 + 1, closes: [4009] },
  ];
  for (const c of cases) {
    const s = await hostileRoom(c);
    const ctx = await browser.newContext();
    try {
      const tab = await ctx.newPage();
      const lines = [];
      tab.on('console', (m) => lines.push(m.text()));
      const args = ['--online', s.url, '--join', 'ABCDEF', '--timeout', '20'];
      await tab.goto(page.url + '/sim.html?' + args.map(encodeURIComponent).join('&'));
      await tab.waitForFunction(() => document.title.startsWith('done'), null, { timeout: 30000 });
      assert.strictEqual(await tab.title(), 'done 1', lines.join('\n'));
      if (c.says) assert.match(lines.join('\n'), c.says);
      if (c.closes) assert.deepStrictEqual(await s.closed(c.closes.length), c.closes, lines.join('\n'));
    } finally {
      await ctx.close();
      await s.stop();
    }
  }
});

// The game itself: two desktop programs (ludo, each played by a scripted player that rolls and
// picks coins with the keyboard) and the page on an emulated phone play one match through a
// room code to the winners list. The first program creates a room of three; the page joins it
// by its address (?join=CODE) with a stored guest name and shows the room with its code and
// the players so far; the second program joins and the match starts. The page's player taps
// the die and their last movable coin when the page's seat is to play. Both programs report
// the same finishing order and winners list, and no copy ever differs from the room's. The
// page's clock is Playwright's: frames of 100 ms of game time are handed over as fast as the
// page draws them (the network and the programs run in real time meanwhile).
test('two desktop programs and the game on a phone play one match through a room code',
  { skip: !nativeLudo && 'LUDO_NATIVE_LUDO unset' }, async (t) => {
    const shots = process.env.LUDO_WEB_SHOTS;
    if (shots) fs.mkdirSync(shots, { recursive: true });
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ludo-online-page-'));
    t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
    const script = path.join(dir, 'play.script');
    fs.writeFileSync(script, '0 stop-after-match\n3 key space,1,2 every 0.1 until 3000\n');
    const setup = { coinOptions: '2', SpeedBar: '0.28' };
    store(path.join(dir, 'ann.db'), { ...setup, guestName: 'Ann', guestModeImgNo: '2' });
    store(path.join(dir, 'bob.db'), { ...setup, guestName: 'Bob', guestModeImgNo: '5' });
    const at = page.url.replace(/^http/, 'ws');
    const common = (who, seed) => ['--store', path.join(dir, `${who}.db`), '--seed', String(seed),
      '--server', at, '--input', script, '--screenshot', path.join(shots || dir, `online-desktop-${who}.png`)];
    let resolveCode;
    const codeSeen = new Promise((r) => { resolveCode = r; });
    const ann = ludo([...common('ann', 1), '--create', '--seats', '3'],
      (out) => { const m = out.match(/online: in room (\w{6}), seat 0/); if (m) resolveCode(m[1]); });
    t.after(() => ann.stop());
    const code = await codeSeen;

    const ctx = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    t.after(() => ctx.close());
    await ctx.addInitScript(() => {
      localStorage.setItem('ludo:guestName', 'Pia');
      localStorage.setItem('ludo:SpeedBar', '0.2');  // the fastest
    });
    const tab = await ctx.newPage();
    const lines = [];
    tab.on('console', (m) => lines.push(m.text()));
    tab.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
    await tab.clock.install({ time: 0 });
    await tab.clock.pauseAt(1000);
    await tab.goto(page.url + '/index.html?size=270x480&join=' + code);
    const started = Date.now();
    const probe = (name = '') => tab.evaluate((n) => (window.Module && Module.ludoTestProbe ? Module.ludoTestProbe(n) : null), name);
    const shot = async (name) => { if (shots) await tab.locator('#canvas').screenshot({ path: path.join(shots, name) }); };
    const frames = async (n, ms) => { for (let i = 0; i < n; ++i) await tab.clock.fastForward(ms); };
    const until = async (what, ok, name = '', ms = 16, wallMs = 60000) => {
      const end = Date.now() + wallMs;
      let p = null;
      while (Date.now() < end) {
        p = await probe(name);
        if (p && ok(p)) return p;
        await frames(1, ms);
      }
      await shot('online-failed.png');
      return assert.fail(`no ${what}: ${JSON.stringify(p)}\n${lines.slice(-15).join('\n')}\nAnn: ${ann.out().slice(-1500)}`);
    };
    const tap = async (r) => {
      const box = await tab.locator('#canvas').boundingBox();
      await tab.touchscreen.tap(box.x + box.width * r.x, box.y + box.height * r.y);
    };
    await until('the room with its code', (p) => p.node, 'roomCode');
    await frames(60, 16);
    await shot('online-1-room.png');

    const bob = ludo([...common('bob', 2), '--join', code]);
    t.after(() => bob.stop());
    await until('the match', (p) => p.match && p.match.turn >= 0, '', 16);
    await frames(10, 100);
    await shot('online-2-match.png');
    // The page's seat is the second to arrive; every seat is a person's, so the probe's die and
    // movable coins are looked at for that seat only.
    const mine = 1;
    let dieTaps = 0;
    let taps = 0;
    let playingShot = false;
    for (;;) {
      const p = await probe();
      assert.ok(p && p.match, 'the match screen stays up');
      const m = p.match;
      if (m.over) break;
      assert.ok(Date.now() - started < 240000, `the match ends (page: ${dieTaps} taps on the die)\n${lines.slice(-10).join('\n')}`);
      if (m.turn === mine && m.diceEnabled) {
        await tap(m.dice);
        ++dieTaps;
      } else if (m.turn === mine && m.movable.length > 0) {
        await tap(m.movable[m.movable.length - 1]);
        ++taps;
        await frames(3, 100);
      }
      if (!playingShot && dieTaps >= 8) { await shot('online-3-playing.png'); playingShot = true; }
      await frames(1, 100);
    }
    const w = await until('the winners list', (p) => p.match && p.match.winners && p.match.home, '', 100);
    await frames(10, 100);
    await shot('online-4-winners.png');
    const [a, b] = await Promise.all([ann.done, bob.done]);
    assert.strictEqual(a.code, 0, a.out.slice(-3000));
    assert.strictEqual(b.code, 0, b.out.slice(-3000));
    const order = desktopOrderOf(a.out);
    assert.ok(order, `no end in:\n${a.out.slice(-2000)}`);
    assert.strictEqual(desktopOrderOf(b.out), order, 'one finishing order');
    // Each board lists the winners in the room's order (all but the last of three).
    assert.strictEqual(winnersOf(a.out), order.split(' ').slice(0, -1).join(' '));
    assert.strictEqual(winnersOf(b.out), winnersOf(a.out));
    assert.ok(dieTaps > 3 && taps > 0, `the page's player played (${dieTaps} taps on the die, ${taps} on coins)`);
    assert.doesNotMatch(a.out + b.out + lines.join('\n'), /differs from the room's|pageerror/);
    console.log(`# finishing order (seats) ${order}; the page's player: ${dieTaps} taps on the die, ${taps} on coins; ${Date.now() - started} ms from the page's load to the winners list`);
    await tap(w.match.home);
    await until('the main menu', (p) => p.screen === 1 && !p.match, '', 16);
  });
