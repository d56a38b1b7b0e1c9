// A whole game in the page with the keyboard alone, from a first visit (empty local storage):
// Tab and Enter through the main menu, the guest profile (the name typed into the name box) and
// the setup screen (two seats left playing, two coins, the fastest speed, picked with Tab, the
// arrows and Enter), Space for every roll and coin choice until the winners list, then Tab,
// Tab, Enter home. Every key is Playwright's keyboard, so it reaches the game through the page's
// own input path; the test probe (Module.ludoTestProbe) only tells which screen is up and when
// the match is over. What a screen reader hears is checked on the way: the live region (role
// status, polite) in the page's accessibility snapshot after a roll and after a capture, and
// the canvas labelled with the focused element.
// The page's clock is Playwright's, handed on one frame at a time (see match-test.js).
// Shots go to LUDO_WEB_SHOTS (default: a temporary folder, removed afterwards).
// Environment: LUDO_WEB_DIR (the built page), CHROMIUM (default /usr/bin/chromium).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { servePage } = require('./browser.js');

const webDir = process.env.LUDO_WEB_DIR;
const size = { width: 540, height: 960 };
const shotDir = process.env.LUDO_WEB_SHOTS ||
                fs.mkdtempSync(path.join(os.tmpdir(), 'ludo-web-keys-'));
const seed = 5;  // a match with a capture in it
const menuFrameMs = 16;
const matchFrameMs = 100;
const maxMatchFrames = 9000;  // 15 minutes of game time
const wallMs = 150000;
const screens = { splash: 0, main: 1, profile: 2, setup: 4, match: 5 };

const served = servePage(test);
test.before(() => {
  fs.mkdirSync(shotDir, { recursive: true });
});
test.after(() => {
  if (!process.env.LUDO_WEB_SHOTS) fs.rmSync(shotDir, { recursive: true, force: true });
});

test('a whole game with the keyboard alone, heard through the live region', async () => {
  const started = Date.now();
  const ctx = await served.browser.newContext({ viewport: size });
  const page = await ctx.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  await page.goto(served.server.url + '/index.html?size=270x480&seed=' + seed);

  const frames = async (n, ms = menuFrameMs) => {
    for (let i = 0; i < n; ++i) await page.clock.fastForward(ms);
  };
  const shot = (name) => page.locator('#canvas').screenshot({ path: path.join(shotDir, name) });
  const probe = () => page.evaluate(() => window.Module && Module.ludoTestProbe
                                        ? Module.ludoTestProbe('') : null);
  const fail = async (why, state) => {
    await shot('failed.png');
    assert.fail(why + '\nprobe: ' + JSON.stringify(state) + '\nlast lines:\n' +
                lines.slice(-12).join('\n'));
  };
  const until = async (what, ok, maxFrames, ms = menuFrameMs) => {
    let p = null;
    for (let i = 0; i < maxFrames && Date.now() - started < wallMs; ++i) {
      p = await probe();
      if (p && ok(p)) return p;
      await frames(1, ms);
    }
    return fail('no ' + what, p);
  };
  // Keys one after another, a few frames apart.
  const keys = async (...names) => {
    for (const k of names) {
      await page.keyboard.press(k);
      await frames(3);
    }
  };
  const label = () => page.locator('#canvas').getAttribute('aria-label');
  const live = () => page.locator('#ludo-live').textContent();

  await until('main menu', (p) => p.screen === screens.main, 60 * 20);
  await frames(30);
  await page.locator('#canvas').focus();
  await keys('Tab');
  assert.strictEqual(await label(), 'Help, how to play, button', 'the canvas names the focused button');
  await keys('Tab');
  assert.strictEqual(await label(), 'Play, button');
  await shot('1-main-focus.png');
  await keys('Enter');
  await until('guest profile', (p) => p.screen === screens.profile, 120);
  await frames(30);
  await keys('Tab', 'Tab', 'Tab', 'Enter');
  await page.keyboard.type('Ana');
  await keys('Enter', 'Tab');
  assert.strictEqual(await label(), 'OK, button');
  await keys('Enter');
  await until('setup screen', (p) => p.screen === screens.setup, 120);
  await frames(30);
  // Red and Green to none, the slider to its fastest, two coins; Shift+Tab from the first
  // element wraps round to the "?" beside Play, and once more to Play.
  await keys('Tab', 'Enter', 'ArrowRight', 'Enter');
  await keys('Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'ArrowRight', 'ArrowRight', 'ArrowDown',
             'ArrowDown', 'ArrowLeft', 'ArrowLeft', 'Enter');
  assert.strictEqual(await label(), '2 coins each, chosen, button');
  await keys('ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowLeft');
  await shot('2-setup.png');
  assert.deepStrictEqual(
      await page.evaluate(() => ['coinOptions', 'SpeedBar', 'playerMode1', 'playerMode2']
                                    .map((k) => localStorage.getItem('ludo:' + k))),
      ['2', '0.28', '2', '2'], 'the setup is stored as picked');
  await keys('Shift+Tab', 'Shift+Tab');
  assert.strictEqual(await label(), 'Play, button', 'Shift+Tab wraps round to Play');
  await keys('Enter');
  await until('match', (p) => p.screen === screens.match && p.match, 120);

  // Space all along: it rolls the person's die and moves their first movable coin.
  let rollHeard = null;
  let captureHeard = null;
  let p = await probe();
  for (let n = 0; !(p && p.match && p.match.over); ++n) {
    if (!p || p.screen !== screens.match) return fail('the match screen went away', p);
    if (n > maxMatchFrames / 3 || Date.now() - started > wallMs) return fail('no end', p);
    await page.keyboard.press('Space');
    await frames(3, matchFrameMs);
    const text = await live();
    if (!rollHeard && /Blue rolls \d\./.test(text)) {
      rollHeard = await page.locator('body').ariaSnapshot();
    }
    if (!captureHeard && / captures /.test(text)) {
      captureHeard = await page.locator('body').ariaSnapshot();
      await shot('3-capture.png');
    }
    p = await probe();
  }
  await until('winners list', (q) => q.match && q.match.winners && q.match.home, 100, matchFrameMs);
  await frames(20, matchFrameMs);
  assert.match(await live(), /The match is over\. First: /);
  await shot('4-winners.png');
  await keys('Tab', 'Tab');
  assert.strictEqual(await label(), 'Home, button');
  await keys('Enter');
  await until('main menu again', (q) => q.screen === screens.main, 120);
  await frames(30);
  await shot('5-main-again.png');

  // The live region as assistive technology sees it.
  assert.ok(rollHeard, 'a roll was heard');
  assert.match(rollHeard, /- status: .*Blue rolls \d\./);
  assert.ok(captureHeard, 'a capture was heard');
  assert.match(captureHeard, /- status: .* captures /);
  assert.match(captureHeard, /- application "Match\."/);  // no element focused in the match
  assert.strictEqual(await page.locator('#ludo-live').getAttribute('aria-live'), 'polite');
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('ludo:guestName')), 'Ana');
  assert.deepStrictEqual(lines.filter((l) => l.startsWith('pageerror')), []);
  console.log('# keyboard game heard: ' + JSON.stringify(rollHeard) + ' / ' +
              JSON.stringify(captureHeard) + '; ' + (Date.now() - started) + ' ms');
  await ctx.close();
});
