// Online play in headless Chromium, through the page's own server (static-server.js passing the
// rooms on to two room processes it does not hold): the browser build's ludo-sim in the page
// (sim.html: the browser's fetch and WebSocket) plays a whole match with a native ludo-sim
// through a room code, the same finishing order on both and every state hash agreeing; and the
// browser's transport keeps its bounds against a hostile server (an answer over 256 KB, a
// message over 1 MB).
// Environment: LUDO_WEB_DIR (the built page), LUDO_NATIVE_SIM (a native ludo-sim),
// LUDO_RULES_WASM, CHROMIUM; needs redis-server and the server's npm packages.
// Run: node --test online-page-test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { launchChromium } = require('./browser.js');
const { startServer } = require('./static-server.js');
const { hostileRoom } = require('./hostile-room.js');
const { Harness } = require(path.join(__dirname, '..', '..', 'server', 'test', 'harness.js'));

const webDir = process.env.LUDO_WEB_DIR;
const nativeSim = process.env.LUDO_NATIVE_SIM;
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
