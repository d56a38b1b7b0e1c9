// The page with its local storage full, in headless Chromium through Playwright against a
// server on 127.0.0.1 that this file starts and stops. Other keys of the site take every byte
// of the storage before the guest name is given: the name is still the page's for the run (the
// game does not ask for it again), the log says once that settings will not be kept, and once
// room is made the page stores them.
// Environment: LUDO_WEB_DIR (the built page), CHROMIUM (default /usr/bin/chromium),
// LUDO_WEB_SHOTS (a folder for the setup screen's shot, when set).
// Run: node storage-test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { servePage } = require('./browser.js');

const webDir = process.env.LUDO_WEB_DIR;
const size = { width: 540, height: 960 };
const kSelectionScreen = 2;  // the guest profile, in the game's screen numbers
const kRuleScreen = 4;       // the setup screen

const served = servePage(test);

async function onScreen(page, n) {
  await page.waitForFunction((s) => window.Module && Module.ludoStats && Module.ludoStats.screen === s,
                             n, { timeout: 30000 });
}

test('a full local storage keeps the run\'s settings and stores them once there is room', async () => {
  const ctx = await served.browser.newContext({ viewport: size });
  const page = await ctx.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(served.server.url + '/index.html');
  await page.waitForFunction(() => window.Module && Module.ludoStats && Module.ludoStats.menuMs !== undefined,
                             null, { timeout: 30000 });
  // Other keys of the site fill the storage to the last character.
  const filled = await page.evaluate(() => {
    let n = 0;
    for (let chunk = 1 << 20; chunk >= 1; chunk >>= 1) {
      const text = 'x'.repeat(chunk);
      for (;;) {
        try {
          localStorage.setItem('other' + n, text);
          ++n;
        } catch (e) {
          if (e.name !== 'QuotaExceededError') throw e;
          break;
        }
      }
    }
    // The last few characters: one item grows until not one more fits.
    for (let v = localStorage.getItem('other0'); ;) {
      try {
        localStorage.setItem('other0', v + 'x');
        v += 'x';
      } catch (e) {
        break;
      }
    }
    try {
      localStorage.setItem('p', '');
      return 'room left';
    } catch (e) {
      return e.name;
    }
  });
  assert.strictEqual(filled, 'QuotaExceededError');

  const box = await page.locator('#canvas').boundingBox();
  const tap = async (x, y, pause = 700) => {
    await page.mouse.click(box.x + box.width * x / 540, box.y + box.height * y / 960);
    await page.waitForTimeout(pause);
  };
  await tap(270, 480);  // Play: no guest name yet, so the guest profile comes first
  await onScreen(page, kSelectionScreen);
  await tap(270, 620);  // the name box
  await page.keyboard.type('Ana');
  await page.keyboard.press('Enter');
  await tap(270, 761);  // OK: the setup screen
  await onScreen(page, kRuleScreen);
  assert.notStrictEqual(await page.evaluate(() => localStorage.getItem('ludo:guestName')), 'Ana',
                        'the full storage took nothing');
  await page.keyboard.press('Escape');  // back to the main menu
  await onScreen(page, 1);
  await tap(270, 480);  // Play again: the name is known, so straight to the setup screen
  await onScreen(page, kRuleScreen);
  if (process.env.LUDO_WEB_SHOTS) {
    fs.mkdirSync(process.env.LUDO_WEB_SHOTS, { recursive: true });
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(process.env.LUDO_WEB_SHOTS, 'storage-full-setup.png') });
  }
  const notKept = lines.filter((l) => /local storage is full.*will not be kept/.test(l));
  assert.strictEqual(notKept.length, 1, 'said once:\n' + lines.slice(-20).join('\n'));

  // Room is made: within a second or so the page stores what it held.
  await page.evaluate(() => { for (let i = 0; i < 4; ++i) localStorage.removeItem('other' + i); });
  await page.waitForFunction(() => localStorage.getItem('ludo:guestName') === 'Ana', null, { timeout: 10000 });
  assert.ok(lines.some((l) => /local storage took the settings held/.test(l)));
  await ctx.close();
});
