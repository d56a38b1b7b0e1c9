// A whole game in the page with the mouse, from a first visit (empty local storage): the
// splash, the main menu, Play, a guest name typed on the keyboard, the setup screen made a
// two-seat match (the person against one computer, two coins each, the fastest speed), then
// the match played to its end by clicking the die on the person's turns and a movable coin
// when they must choose, and the winners list's home button back to the main menu.
//
// Every click is Playwright's mouse on the canvas, so it reaches the game through the page's
// own input path. Where to click is read from the page's read-only test probe
// (Module.ludoTestProbe): the screen that is up, a named button's box, and in the match whose
// turn it is, whether the die takes a tap and where the die and the movable coins are.
// The page's clock is Playwright's and stands still between frames: the test hands the page
// one animation frame at a time, a fixed step of game time each, so a match of some minutes
// of game time plays in seconds and the same seed and clicks give the same match.
// The same game is played a second time on an emulated phone (touch, mobile, ratio 3): the name
// typed through the page's text field as a soft keyboard sends it, every tap a finger's; after
// the winners list the page, its files kept by its service worker, reloads with the server gone
// and offline, and plays again: Play leads to the setup screen and a match starts.
// Shots of each step go to LUDO_WEB_SHOTS (default: a temporary folder, removed afterwards);
// the phone's have "phone-" in front.
// Environment: LUDO_WEB_DIR (the built page), CHROMIUM (default /usr/bin/chromium).
// Run: node match-test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { servePage } = require('./browser.js');
const { startServer } = require('./static-server.js');

const webDir = process.env.LUDO_WEB_DIR;
const size = { width: 540, height: 960 };  // the page's window
const shotDir = process.env.LUDO_WEB_SHOTS ||
                fs.mkdtempSync(path.join(os.tmpdir(), 'ludo-web-match-'));
const seed = 6;                // a match of some 280 s of game time that the person wins
const menuFrameMs = 16;        // menus at 60 frames a second
const matchFrameMs = 100;      // the match at 10 frames a second: a slow phone, and a short test
const maxTurns = 150;          // the person's rolls; the seeds 1 to 7 take 34 to 69
const maxMatchFrames = 9000;   // 15 minutes of game time
const wallMs = 150000;         // the whole game, in real time

const screens = { splash: 0, main: 1, profile: 2, setup: 4, match: 5 };

const served = servePage(test);
test.before(() => {
  fs.mkdirSync(shotDir, { recursive: true });
});
test.after(() => {
  if (!process.env.LUDO_WEB_SHOTS) fs.rmSync(shotDir, { recursive: true, force: true });
});

// One whole game. `phone`: on the emulated phone, by touch, then offline once more.
async function wholeGame(phone) {
  const started = Date.now();
  const own = phone ? await startServer(webDir) : served.server;
  const ctx = await served.browser.newContext(phone ? { viewport: { width: 412, height: 915 }, deviceScaleFactor: 3,
                                                 isMobile: true, hasTouch: true }
                                             : { viewport: size });
  const page = await ctx.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  // The clock stands still from the first script on; frames come only when the test gives them.
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  // Half the window's size in drawing pixels, shown at the window's size: software WebGL draws a
  // quarter of the pixels, and a click is scaled from the page to the canvas as on a phone.
  await page.goto(own.url + '/index.html?size=270x480&seed=' + seed);

  let frameCount = 0;
  const frames = async (n, ms) => {
    for (let i = 0; i < n; ++i) {
      await page.clock.fastForward(ms);
      ++frameCount;
    }
  };
  const shot = (name) => page.locator('#canvas').screenshot({
    path: path.join(shotDir, (phone ? 'phone-' : '') + name) });
  const probe = (name) => page.evaluate((n) => window.Module && Module.ludoTestProbe
                                          ? Module.ludoTestProbe(n) : null, name || '');
  const fail = async (why, state) => {
    await shot('failed.png');
    assert.fail(why + ' (after ' + frameCount + ' frames, ' + (Date.now() - started) + ' ms; shot ' +
                path.join(shotDir, 'failed.png') + ')\nprobe: ' + JSON.stringify(state) +
                '\nlast lines:\n' + lines.slice(-12).join('\n'));
  };
  // Frames until the probe answers as wanted; the last answer.
  const until = async (what, ok, maxFrames, ms = menuFrameMs, name = '') => {
    let p = null;
    for (let i = 0; i < maxFrames && Date.now() - started < wallMs; ++i) {
      p = await probe(name);
      if (p && ok(p)) return p;
      await frames(1, ms);
    }
    return fail('no ' + what, p);
  };
  // A click at a probe rectangle: at its centre, or `across` (0..1) along its width. The canvas's
  // box is read each time: the page sizes it once the game has started.
  const click = async (r, across = 0.5) => {
    const box = await page.locator('#canvas').boundingBox();
    const x = box.x + box.width * (r.x + (across - 0.5) * r.w), y = box.y + box.height * r.y;
    if (phone) await page.touchscreen.tap(x, y);
    else await page.mouse.click(x, y);
  };
  // Clicks the named button of the screen that is up, then lets `settle` frames pass.
  const press = async (name, across = 0.5, settle = 20) => {
    const p = await until('button "' + name + '"', (q) => q.node, 60, menuFrameMs, name);
    await click(p.node, across);
    await frames(settle, menuFrameMs);
  };

  await until('splash', (p) => p.screen === screens.splash, 3000);
  await frames(30, menuFrameMs);
  await shot('1-splash.png');
  await until('main menu', (p) => p.screen === screens.main, 60 * 20);
  await frames(60, menuFrameMs);
  await shot('2-main.png');

  await press('play');
  await until('guest profile', (p) => p.screen === screens.profile, 120);
  await frames(60, menuFrameMs);
  await press('name');
  if (phone) {
    // A soft keyboard's text, into the page's own text field.
    assert.ok(await page.evaluate(() => document.activeElement.id === 'ludo-text-field'));
    await page.keyboard.insertText('Ana');
  } else {
    await page.keyboard.type('Ana');
  }
  await page.keyboard.press('Enter');
  await frames(10, menuFrameMs);
  await shot('3-profile.png');
  await press('ok');
  await until('setup screen', (p) => p.screen === screens.setup, 120);
  await frames(60, menuFrameMs);
  await press('seat0', 0.5, 5);   // red: computer -> none
  await press('seat2', 0.5, 5);   // yellow: computer -> none (green's computer, blue's person)
  await press('coins0', 0.5, 5);  // two coins each
  await press('speed', 0.995, 5); // the speed slider at its right end: the fastest
  await frames(20, menuFrameMs);
  await shot('4-setup.png');
  // Seats 1..4 in the store: 0 a person, 1 the computer, 2 nobody.
  assert.deepStrictEqual(
      await page.evaluate(() => ['coinOptions', 'SpeedBar', 'playerMode1', 'playerMode2', 'playerMode3',
                                 'playerMode4'].map((k) => localStorage.getItem('ludo:' + k))),
      ['2', '0.28', '2', '1', '2', '0'], 'the setup is stored as picked');
  await press('play');
  await until('match', (p) => p.screen === screens.match && p.match, 120);
  await frames(10, matchFrameMs);
  await shot('5-match.png');

  // The person clicks the die when it is theirs to roll and, when they must choose, their last
  // movable coin (the game would not pick it by itself); the computer plays on its own timers.
  // A clicked coin must be the one that walks, unless it stands on the same point as another.
  let turns = 0;
  let coinClicks = 0;
  let clicked = null;
  let playingShot = false;
  const firstMatchFrame = frameCount;
  let p = await probe();
  for (;;) {
    if (!p || p.screen !== screens.match || !p.match) return fail('the match screen went away', p);
    if (p.match.over) break;
    if (turns > maxTurns) return fail('the match did not end within ' + maxTurns + ' turns', p);
    if (frameCount - firstMatchFrame > maxMatchFrames) {
      return fail('the match did not end within ' + maxMatchFrames + ' frames', p);
    }
    if (Date.now() - started > wallMs) {
      return fail('the match did not end within ' + wallMs + ' ms', p);
    }
    const m = p.match;
    if (clicked && m.positions[clicked.seat][clicked.coin] !== clicked.from) {
      clicked = null;
    } else if (clicked && frameCount > clicked.by) {
      return fail('coin ' + clicked.coin + ' was clicked and did not move', p);
    }
    if (m.human && m.diceEnabled) {
      await click(m.dice);
      ++turns;
      await frames(3, matchFrameMs);
    } else if (m.human && m.movable.length > 0 && !clicked) {
      const coin = m.movable[m.movable.length - 1];
      const stacked = m.movable.some((o) => o.coin !== coin.coin &&
                                     Math.abs(o.x - coin.x) < coin.w / 2 &&
                                     Math.abs(o.y - coin.y) < coin.h / 2);
      if (!stacked) {
        const from = m.positions[m.turn][coin.coin];
        clicked = { seat: m.turn, coin: coin.coin, from, by: frameCount + 50 };
      }
      await click(coin);
      ++coinClicks;
      await frames(3, matchFrameMs);
    } else {
      await frames(1, matchFrameMs);
    }
    if (!playingShot && turns >= 20) {
      await shot('6-playing.png');
      playingShot = true;
    }
    p = await probe();
  }
  const order = p.match;
  const matchSeconds = (frameCount - firstMatchFrame) * matchFrameMs / 1000;
  p = await until('winners list', (q) => q.match && q.match.winners && q.match.home, 100,
                  matchFrameMs);
  await frames(20, matchFrameMs);
  await shot('7-winners.png');
  await click(p.match.home);
  await until('main menu again', (q) => q.screen === screens.main, 120);
  await frames(30, menuFrameMs);
  await shot('8-main-again.png');

  assert.ok(turns > 10 && coinClicks > 0,
            'the person played: ' + turns + ' rolls, ' + coinClicks + ' coins');
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('ludo:guestName')), 'Ana');
  if (phone) {
    // The worker has kept the build (its clock is the browser's own, not the page's).
    const kept = () => page.evaluate(async () => {
      const names = await caches.keys();
      return navigator.serviceWorker.controller && names.length === 1 ?
        (await (await caches.open(names[0])).keys()).length : 0;
    });
    for (let i = 0; i < 100 && (await kept()) < 9; ++i) await new Promise((r) => setTimeout(r, 100));
    assert.ok((await kept()) >= 9, 'the service worker keeps the build');
    await own.close();
    await ctx.setOffline(true);
    await page.reload();
    await until('main menu offline', (q) => q.screen === screens.main, 60 * 20);
    await frames(60, menuFrameMs);
    await shot('9-main-offline.png');
    await press('play');  // the name is kept: straight to the setup screen
    await until('setup screen offline', (q) => q.screen === screens.setup, 120);
    await frames(30, menuFrameMs);
    await shot('10-setup-offline.png');
    await press('play');
    await until('a match offline', (q) => q.screen === screens.match && q.match, 120);
    await frames(10, matchFrameMs);
    await shot('11-match-offline.png');
  }
  const errors = lines.filter((l) => l.startsWith('pageerror'));
  assert.deepStrictEqual(errors, []);
  console.log('# a whole game: ' + turns + ' rolls and ' + coinClicks +
              ' coin choices by the person, ' + matchSeconds.toFixed(1) + ' s of game time in the match, ' +
              frameCount + ' frames in all, ' + (Date.now() - started) + ' ms; coins at the end ' +
              JSON.stringify(order.positions) + (phone ? ' (phone, by touch, then offline)' : ''));
  await ctx.close();
  if (phone) await own.close();
}

test('a whole game with the mouse: splash, menus, setup, a match to its winners, home', () => wholeGame(false));

test('a whole game by touch on a phone, then offline: reloaded, Play reaches a match again',
     () => wholeGame(true));
