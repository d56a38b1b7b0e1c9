// The game's page in headless Chromium, driven through Playwright against a server on
// 127.0.0.1 that this file starts and stops: the splash and the main menu are drawn, the main
// menu is whole from the first data package while a screen past it waits for the second, a
// missing or damaged second package is refused with a message, taps through the menus reach a
// match and the die is rolled by a click, held frames match the
// desktop program's screenshots for the same seed and run, a setting survives a reload, the
// multiplayer button follows the page's online state, and ludo-sim in the page prints the
// native program's match lines.
// Environment: LUDO_WEB_DIR (the built page), LUDO_NATIVE_LUDO and LUDO_NATIVE_SIM (the desktop
// programs to compare with; their checks are skipped when unset), CHROMIUM (default
// /usr/bin/chromium). Run: node page-test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { servePage } = require('./browser.js');
const { comparePngs } = require('./compare.js');

const webDir = process.env.LUDO_WEB_DIR;
const nativeLudo = process.env.LUDO_NATIVE_LUDO || '';
const nativeSim = process.env.LUDO_NATIVE_SIM || '';
const size = { width: 540, height: 960 };  // the desktop program's default window
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'ludo-web-test-'));

const served = servePage(test);
test.after(() => {
  fs.rmSync(tmp, { recursive: true, force: true });
});

// A fresh page (own storage unless a context is given) with its console lines collected.
async function openPage(query, context) {
  const ctx = context || (await served.browser.newContext({ viewport: size }));
  const page = await ctx.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.goto(served.server.url + '/index.html' + query);
  return { page, lines, ctx };
}

const kGameScreen = 5;  // the match, in the game's screen numbers

// Waits until the page shows the match.
async function inMatch(page) {
  await page.waitForFunction((n) => window.Module && Module.ludoStats && Module.ludoStats.screen === n,
                             kGameScreen, { timeout: 30000 });
}

async function stats(page, key, timeout) {
  await page.waitForFunction((k) => window.Module && Module.ludoStats && Module.ludoStats[k] !== undefined,
                             key, { timeout: timeout || 30000 });
  return page.evaluate(() => Module.ludoStats);
}

// Waits for a console line matching re, from line index `from` on; returns its index.
async function waitForLine(lines, re, from, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    for (let i = from; i < lines.length; ++i) if (re.test(lines[i])) return i;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('no console line ' + re + ' within ' + timeoutMs + ' ms; last lines:\n' +
                  lines.slice(-15).join('\n'));
}

function desktopShot(args, file) {
  const store = path.join(tmp, 'desktop-' + path.basename(file) + '.db');
  const cmd = [nativeLudo, '--store', store, '--size', size.width + 'x' + size.height,
               '--screenshot', file, ...args];
  if (process.env.DISPLAY) execFileSync(cmd[0], cmd.slice(1), { stdio: 'pipe' });
  else execFileSync('xvfb-run', ['-a', '-s', '-screen 0 900x1300x24', ...cmd], { stdio: 'pipe' });
}

test('the splash is drawn, then the main menu takes input', async () => {
  const { page, lines, ctx } = await openPage('');
  const s = await stats(page, 'firstFrameMs');
  assert.ok(s.firstFrameMs > 0);
  const shot = await page.locator('#canvas').screenshot();
  const m = await stats(page, 'menuMs', 30000);
  assert.ok(m.menuMs >= s.firstFrameMs, 'the menu comes after the first frame');
  // The splash is a picture, not a cleared screen: many distinct colours.
  const colours = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | (d[i + 2] >> 4));
    return seen.size;
  }, shot.toString('base64'));
  assert.ok(colours > 50, 'the splash shows a picture (' + colours + ' colours)');
  // The menu's music (MP3) has been read and decoded by the page.
  const sounds = await page.evaluate(async () => {
    const a = Module.ludoAudio;
    for (let i = 0; i < 100 && Object.values(a.sounds).some((s) => !s.buffer && !s.failed); ++i) {
      await new Promise((r) => setTimeout(r, 50));
    }
    const all = Object.values(a.sounds);
    return { decoded: all.filter((s) => s.buffer && s.buffer.duration > 0).length, all: all.length };
  });
  assert.ok(sounds.all >= 1, 'sounds were asked for (' + sounds.all + ')');
  assert.strictEqual(sounds.decoded, sounds.all, 'every sound decodes');
  assert.ok(!lines.some((l) => l.startsWith('pageerror')), lines.join('\n'));
  console.log('# page load to first frame ' + s.firstFrameMs.toFixed(0) + ' ms, to the menu ' +
              m.menuMs.toFixed(0) + ' ms');
  await ctx.close();
});

// Taps the Play button of the main menu (the 540 x 960 window's pixels).
async function tapPlay(page) {
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.click(box.x + box.width * 270 / 540, box.y + box.height * 480 / 960);
}

// Opens the page in `ctx`, whose second data package fails, waits for the menu and that
// failure, and taps Play; `said` collects the messages the page shows (answered as they open,
// since the message comes up in the tap itself).
async function playWithoutTheRest(ctx) {
  const { page, lines } = await openPage('', ctx);
  await stats(page, 'menuMs');
  await page.waitForFunction(() => Module.ludoRest.state === 'failed', null, { timeout: 20000 });
  const said = [];
  page.on('dialog', (d) => {
    said.push(d.message());
    d.dismiss();
  });
  await tapPlay(page);
  return { page, lines, said };
}

test('the main menu needs only the first data package; a screen past it waits for the second', async () => {
  // The menu as it is once every file is in, to compare with.
  const whole = await openPage('');
  await stats(whole.page, 'menuMs');
  await whole.page.waitForFunction(() => Module.ludoRest.state === 'ready', null, { timeout: 30000 });
  await whole.page.waitForTimeout(500);
  const menuWhole = await whole.page.locator('#canvas').screenshot();
  await whole.ctx.close();

  // The second package held back until the test lets it go.
  const ctx = await served.browser.newContext({ viewport: size });
  let release = null;
  const released = new Promise((r) => { release = r; });
  await ctx.route(/\/ludo-rest\.[0-9a-f]{12}\.data$/, async (route) => {
    await released;
    await route.continue();
  });
  const { page, lines } = await openPage('', ctx);
  await stats(page, 'menuMs');
  await page.waitForTimeout(500);
  const menuFirst = await page.locator('#canvas').screenshot();
  // A file the menu uses goes in the first package (host/web/menu-files.txt).
  const missed = () => lines.filter((l) => /cannot (read|load|decode|open)|pageerror/.test(l));
  assert.deepStrictEqual(missed(), [], 'the menu found every file it looked for in the first package');
  const same = await comparePngs(page, menuWhole, menuFirst);
  assert.ok(same.farFraction < 0.01, 'the menu is whole from the first package (' + same.farFraction + ')');
  // Play with friends waits too: its screen and its room's match draw from the second package.
  const canvasBox = await page.locator('#canvas').boundingBox();
  await page.mouse.click(canvasBox.x + canvasBox.width * 270 / 540, canvasBox.y + canvasBox.height * 727 / 960);
  await page.waitForTimeout(500);
  assert.ok(lines.some((l) => /web: screen friends waits for the rest of the data files/.test(l)),
    'Play with friends waits for the files');
  assert.deepStrictEqual(missed(), [], 'the friends\' screen was not built before its files were in');
  await tapPlay(page);
  await page.waitForTimeout(1000);
  assert.strictEqual(await page.evaluate(() => Module.ludoStats.screen), 1, 'Play waits on the menu');
  const waiting = await page.evaluate(() => {
    const s = document.getElementById('status');
    return { shown: s.style.display !== 'none', text: s.textContent };
  });
  assert.ok(waiting.shown && /^Loading… \d\d?%$/.test(waiting.text), JSON.stringify(waiting));
  release();
  // The guest profile comes as soon as the files are in (no name is stored yet).
  await page.waitForFunction(() => Module.ludoStats.screen === 2, null, { timeout: 20000 });
  assert.strictEqual(await page.evaluate(() => document.getElementById('status').style.display), 'none');
  assert.deepStrictEqual(missed(), [], 'no file was looked for before it was there');
  await ctx.close();
});

test('a second data package that is missing or damaged is refused with a message, and asked for again', async () => {
  const dataFile = fs.readdirSync(webDir).find((f) => /^ludo-rest\.[0-9a-f]{12}\.data$/.test(f));
  const data = fs.readFileSync(path.join(webDir, dataFile));
  const damaged = Buffer.from(data);
  damaged[damaged.length >> 1] ^= 0x40;
  for (const c of [
    { name: 'missing', file: /\/ludo-rest\.[0-9a-f]{12}\.data$/, answer: { status: 404, body: '' },
      why: /ludo-rest\.data: HTTP 404/ },
    { name: 'damaged', file: /\/ludo-rest\.[0-9a-f]{12}\.data$/, answer: { status: 200, body: damaged },
      why: /ludo-rest\.data: its bytes are damaged/ },
    { name: 'cut short', file: /\/ludo-rest\.[0-9a-f]{12}\.data$/,
      answer: { status: 200, body: data.subarray(0, data.length - 1000) }, why: /ludo-rest\.data: \d+ of its \d+ bytes/ },
    { name: 'without its loader', file: /\/ludo-rest\.[0-9a-f]{12}\.js$/, answer: { status: 404, body: '' },
      why: /ludo-rest\.data: its loader is missing/ },
  ]) {
    const ctx = await served.browser.newContext({ viewport: size });
    await ctx.route(c.file, (route) => route.fulfill(c.answer));
    const { page, lines, said } = await playWithoutTheRest(ctx);
    await page.waitForTimeout(300);
    assert.strictEqual(said.length, 1, c.name + ': one message');
    assert.match(said[0], /Part of the game's files could not be loaded/, c.name);
    assert.match(said[0], c.why, c.name);
    assert.strictEqual(await page.evaluate(() => Module.ludoStats.screen), 1, c.name + ': the menu stays');
    assert.ok(!lines.some((l) => l.startsWith('pageerror')), c.name + ': ' + lines.join('\n'));
    // No offline copy of a build whose files are not all there.
    assert.strictEqual(await page.evaluate(() => navigator.serviceWorker.getRegistrations().then((r) => r.length)),
                       0, c.name);
    await ctx.close();
  }
  // A connection that comes back: after the message the page asks again, and the next tap plays.
  const ctx = await served.browser.newContext({ viewport: size });
  let failures = 1;
  await ctx.route(/\/ludo-rest\.[0-9a-f]{12}\.data$/,
                  (route) => (failures-- > 0 ? route.fulfill({ status: 503, body: '' }) : route.continue()));
  const { page, said } = await playWithoutTheRest(ctx);
  await page.waitForFunction(() => Module.ludoRest.state === 'ready', null, { timeout: 20000 });
  await tapPlay(page);
  await page.waitForFunction(() => Module.ludoStats.screen === 2, null, { timeout: 10000 });
  assert.strictEqual(said.length, 1);
  assert.match(said[0], /HTTP 503\). Check the connection and try again/);
  await ctx.close();
});

test('held frames match the desktop program for the same seed and run', { skip: !nativeLudo && 'LUDO_NATIVE_LUDO unset' }, async () => {
  // The match run also shows that the seed is the page's: where another seed's frame differs
  // (the die's face), the page's frame is the desktop's.
  for (const run of [{ query: '?after=1', args: ['--after', '1'], name: 'splash' },
                     { query: '?match&seed=7&after=40', args: ['--match', '--seed', '7', '--after', '40'],
                       other: ['--match', '--seed', '8', '--after', '40'], name: 'match' }]) {
    const desktop = path.join(tmp, run.name + '-desktop.png');
    desktopShot(run.args, desktop);
    let other = null;
    if (run.other) {
      desktopShot(run.other, path.join(tmp, run.name + '-other.png'));
      other = fs.readFileSync(path.join(tmp, run.name + '-other.png'));
    }
    const { page, ctx } = await openPage(run.query + '&size=' + size.width + 'x' + size.height);
    await stats(page, 'heldAfter');
    const web = path.join(tmp, run.name + '-web.png');
    await page.locator('#canvas').screenshot({ path: web });
    const diff = await comparePngs(page, fs.readFileSync(desktop), fs.readFileSync(web), 48, other);
    console.log('# ' + run.name + ': ' + (100 * diff.farFraction).toFixed(3) +
                '% of pixels differ by more than ' + diff.threshold + ', mean difference ' +
                diff.mean.toFixed(3) + (other ? ', ' + (100 * diff.farInRegion).toFixed(1) +
                '% of the ' + diff.region + ' pixels another seed changes' : ''));
    assert.deepStrictEqual([diff.width, diff.height], [size.width, size.height]);
    // Text is drawn by another rasteriser in the page: edges of glyphs may differ a little.
    assert.ok(diff.farFraction < 0.01, run.name + ' differs in ' + diff.farFraction);
    assert.ok(diff.mean < 3, run.name + ' mean difference ' + diff.mean);
    if (other) {
      assert.ok(diff.region > 200, 'another seed shows another frame (' + diff.region + ' pixels)');
      assert.ok(diff.farInRegion < 0.1, 'the seed is honoured: ' + diff.farInRegion);
    }
    await ctx.close();
  }
});

test('taps through the menus reach a match, and the die rolls on a click', async () => {
  const { page, lines, ctx } = await openPage('');
  await stats(page, 'menuMs');
  const box = await page.locator('#canvas').boundingBox();
  // Window pixels of the 540 x 960 desktop window, as the desktop's input scripts give them.
  const tap = async (x, y, pause = 700) => {
    await page.mouse.click(box.x + box.width * x / 540, box.y + box.height * y / 960);
    await page.waitForTimeout(pause);
  };
  await tap(270, 480, 1500);  // Play: no guest name is stored, so the guest profile comes first
  await tap(270, 620);        // the name box
  await page.keyboard.type('Ana');
  await page.keyboard.press('Enter');
  await tap(270, 761, 1500);  // OK: the setup screen
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('ludo:guestName')), 'Ana');
  await tap(55, 80, 300);     // red: computer -> none
  await tap(140, 80, 300);    // green: computer -> none (yellow's computer against blue's human)
  await tap(375, 908);        // PLAY
  await inMatch(page);
  const ready = await waitForLine(lines, /^you can touch on dice\./, 0, 60000);
  // The die waits on the blue seat's panel.
  await tap(122, 631, 0);
  const rolled = await waitForLine(lines, /^dicePoint==[1-6] /, ready + 1, 5000);
  assert.ok(rolled > ready);
  // The match's sounds (the die among them) decode in the page too.
  const undecoded = await page.evaluate(() => Object.keys(Module.ludoAudio.sounds).filter(
      (f) => Module.ludoAudio.sounds[f].failed));
  assert.deepStrictEqual(undecoded, []);
  assert.ok(await page.evaluate(() => Object.keys(Module.ludoAudio.sounds).length) > 1);
  // Escape is the back key: the exit question comes up over the board.
  await page.waitForTimeout(1500);
  const board = await page.locator('#canvas').screenshot();
  await page.keyboard.press('Escape');
  await page.waitForTimeout(600);
  const question = await page.locator('#canvas').screenshot();
  const shown = await comparePngs(page, board, question);
  assert.ok(shown.farFraction > 0.05, 'Escape shows the exit question (' + shown.farFraction + ')');
  assert.ok(!lines.some((l) => l.startsWith('pageerror')), lines.join('\n'));
  await page.waitForFunction(() => Module.ludoStats.matchFrames > 0);
  const frame = await page.evaluate(() => Module.ludoStats);
  console.log('# in a match: frame step ' + frame.matchStepMsMean.toFixed(3) + ' ms mean, ' +
              frame.matchStepMsMax.toFixed(1) + ' ms at most, animation frames ' +
              frame.matchIntervalMsMean.toFixed(1) + ' ms apart, over ' + frame.matchFrames + ' frames');
  await ctx.close();
});

test('the sound setting, switched by a finger, is kept across a reload', async () => {
  const ctx = await served.browser.newContext({ viewport: size, hasTouch: true });
  const { page } = await openPage('?match', ctx);
  await inMatch(page);
  await page.waitForTimeout(300);
  const before = await page.evaluate(() => localStorage.getItem('ludo:isSFXEnable'));
  const box = await page.locator('#canvas').boundingBox();
  const clip = { x: box.x + box.width * 455 / 540, y: box.y + box.height * 8 / 960, width: 70, height: 70 };
  const onIcon = await page.screenshot({ clip });
  // The sound button, top right, tapped with a finger (a touch, not the mouse: one toggle).
  await page.touchscreen.tap(box.x + box.width * 490 / 540, box.y + box.height * 42 / 960);
  await page.waitForFunction((b) => localStorage.getItem('ludo:isSFXEnable') !== b, before);
  await page.waitForTimeout(300);
  const after = await page.evaluate(() => localStorage.getItem('ludo:isSFXEnable'));
  assert.ok(/false$/.test(after), 'one tap switched the sound off: ' + after);
  await page.waitForTimeout(200);
  const offIcon = await page.screenshot({ clip });
  await page.reload();
  await inMatch(page);
  await page.waitForTimeout(300);
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('ludo:isSFXEnable')), after);
  const reloadedIcon = await page.screenshot({ clip });
  const changed = await comparePngs(page, onIcon, offIcon);
  const kept = await comparePngs(page, offIcon, reloadedIcon);
  assert.ok(changed.farFraction > 0.02, 'the tap changes the button (' + changed.farFraction + ')');
  assert.ok(kept.farFraction < changed.farFraction / 4, 'the button shows the kept setting after the reload');
  await ctx.close();
});

test('the multiplayer button asks the page whether it is online', async () => {
  const ctx = await served.browser.newContext({ viewport: size });
  const { page } = await openPage('', ctx);
  await stats(page, 'menuMs');
  const box = await page.locator('#canvas').boundingBox();
  const multiplayer = () => page.mouse.click(box.x + box.width * 270 / 540, box.y + box.height * 621 / 960);
  // Offline: after its wait the menu says so in the browser's own dialog, and stays.
  await ctx.setOffline(true);
  const dialog = page.waitForEvent('dialog', { timeout: 10000 });
  await multiplayer();
  const shown = await dialog;
  assert.match(shown.message(), /Please connect to the internet to play in multiplayer mode/);
  await shown.dismiss();
  assert.strictEqual(await page.evaluate(() => Module.ludoStats.screen), 1);
  // Online: the guest profile comes next (no name is stored yet).
  await ctx.setOffline(false);
  await multiplayer();
  await page.waitForFunction(() => Module.ludoStats.screen === 2, null, { timeout: 10000 });
  await ctx.close();
});

test('ludo-sim in the page prints the native match lines', { skip: !nativeSim && 'LUDO_NATIVE_SIM unset' }, async () => {
  for (const args of [['--matches', '12', '--seed', '7'], ['--matches', '40', '--seed', '3', '--fast']]) {
    const native = execFileSync(nativeSim, args, { encoding: 'utf8' });
    const ctx = await served.browser.newContext();
    const page = await ctx.newPage();
    await page.goto(served.server.url + '/sim.html?' + args.map(encodeURIComponent).join('&'));
    await page.waitForFunction(() => document.title.startsWith('done'), null, { timeout: 60000 });
    assert.strictEqual(await page.title(), 'done 0');
    const web = await page.evaluate(() => document.getElementById('out').textContent);
    // Every line but the last (wall-clock speed) is the same.
    const matchLines = (t) => t.trim().split('\n').filter((l) => l.startsWith('match '));
    assert.ok(matchLines(native).length > 0);
    assert.deepStrictEqual(matchLines(web), matchLines(native));
    await ctx.close();
  }
});
