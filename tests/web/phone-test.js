// The game's page on an emulated phone (412 x 915 CSS pixels, device pixel ratio 3, touch, a
// mobile browser) in headless Chromium through Playwright, against a server on 127.0.0.1 that
// this file starts and stops: a first visitor taps the name box, which focuses the page's real
// text field, types through it as a soft keyboard and an input method do (inserted text and a
// composition), and Play reaches the setup screen; a match's WebGL context lost and restored
// shows the frame it showed before, and a running match goes on undrawn meanwhile and is drawn
// again once restored; the canvas fills the phone's window with a drawing buffer at
// its density and, rotated, keeps every screen whole, taps landing where the pictures are; the page is
// installable (its manifest and icons) and, once its service worker holds the build's files,
// reloads and plays with the server gone, and a new build's worker replaces the old cache. It
// prints the bytes a first and a second visit take on the wire and the time from a cached
// reload to the first frame.
// One browser serves every check. Shots go to LUDO_WEB_SHOTS (default: a temporary folder,
// removed afterwards).
// Environment: LUDO_WEB_DIR (the built page), CHROMIUM (default /usr/bin/chromium).
// Run: node phone-test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { servePage } = require('./browser.js');
const { startServer } = require('./static-server.js');
const { comparePngs } = require('./compare.js');

const webDir = process.env.LUDO_WEB_DIR;
const shotDir = process.env.LUDO_WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'ludo-web-phone-'));
const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const screens = { splash: 0, main: 1, profile: 2, setup: 4, match: 5 };

const served = servePage(test);
test.before(() => {
  fs.mkdirSync(shotDir, { recursive: true });
});
test.after(() => {
  if (!process.env.LUDO_WEB_SHOTS) fs.rmSync(shotDir, { recursive: true, force: true });
});

// A fresh phone page with its console lines collected.
async function openPhone(query = '', context = null) {
  const ctx = context || (await served.browser.newContext(phone));
  const page = await ctx.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.goto(served.server.url + '/index.html' + query);
  return { ctx, page, lines };
}

const probe = (page, name = '') =>
  page.evaluate((n) => (window.Module && Module.ludoTestProbe ? Module.ludoTestProbe(n) : null), name);

// Polls the probe until `ok` holds (real time: the page runs its own frames).
async function until(page, what, ok, name = '', timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let p = null;
  while (Date.now() < end) {
    p = await probe(page, name);
    if (p && ok(p)) return p;
    await page.waitForTimeout(50);
  }
  throw new Error('no ' + what + ' within ' + timeoutMs + ' ms: ' + JSON.stringify(p));
}

// A finger's tap on a probe rectangle (fractions of the canvas).
async function tapAt(page, r) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + box.width * r.x, box.y + box.height * r.y);
}

async function tapButton(page, name) {
  const p = await until(page, 'button "' + name + '"', (q) => q.node, name);
  await tapAt(page, p.node);
}

const fieldState = (page) => page.evaluate(() => {
  const f = document.getElementById('ludo-text-field');
  return { focused: document.activeElement === f, value: f ? f.value : null };
});

test('a first visitor types a name with the soft keyboard and an input method, then plays', async () => {
  const { ctx, page, lines } = await openPhone();
  await until(page, 'main menu', (p) => p.screen === screens.main);
  await page.waitForTimeout(300);
  await tapButton(page, 'play');
  await until(page, 'guest profile', (p) => p.screen === screens.profile);
  await page.waitForTimeout(300);
  // Nothing is editable before the box is tapped; the tap focuses the page's text field.
  assert.strictEqual((await fieldState(page)).focused, false);
  await tapButton(page, 'name');
  await until(page, 'the box focused', (p) => p.node && p.node.focused, 'name');
  assert.strictEqual((await fieldState(page)).focused, true, 'the tap focused a real input element');

  // What a soft keyboard's key or a suggestion sends: text inserted, no key presses.
  await page.keyboard.insertText('Jo');
  await until(page, 'the inserted text', (p) => p.node.text === 'Jo', 'name');

  // An input method's composition: the box shows it as it grows, the commit keeps it.
  const cdp = await ctx.newCDPSession(page);
  await cdp.send('Input.imeSetComposition', { text: 's', selectionStart: 1, selectionEnd: 1 });
  await cdp.send('Input.imeSetComposition', { text: 'sé', selectionStart: 2, selectionEnd: 2 });
  await until(page, 'the composition shown', (p) => p.node.text === 'José', 'name');
  await cdp.send('Input.insertText', { text: 'sé' });
  await until(page, 'the composition kept', (p) => p.node.text === 'José', 'name');
  assert.strictEqual((await fieldState(page)).value, 'José');

  // A paste that does not fit: the box keeps 15 characters (an emoji is one) and so does the field.
  await page.keyboard.insertText(' 😀 Maria-Fernanda');
  const cut = await until(page, 'the long text cut', (p) => p.node.text !== 'José', 'name');
  assert.strictEqual(cut.node.text, 'José 😀 Maria-Fe');
  assert.strictEqual(Array.from(cut.node.text).length, 15);
  await page.waitForFunction(() => document.getElementById('ludo-text-field').value === 'José 😀 Maria-Fe');
  // Backspace deletes a whole character in the field, and the box follows.
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  await until(page, 'two letters deleted', (p) => p.node.text === 'José 😀 Maria-', 'name');
  await page.screenshot({ path: path.join(shotDir, '1-name-typed.png') });

  // Enter ends the editing: the field lets go of the keys and the box of the focus.
  await page.keyboard.press('Enter');
  await until(page, 'the box let go', (p) => !p.node.focused, 'name');
  assert.strictEqual((await fieldState(page)).focused, false);
  // A tap on the box again, then a tap elsewhere on the canvas ends it too.
  await tapButton(page, 'name');
  await until(page, 'the box focused again', (p) => p.node.focused, 'name');
  await tapAt(page, { x: 0.5, y: 0.12 });
  await until(page, 'the box let go after a tap elsewhere', (p) => !p.node.focused, 'name');
  assert.strictEqual((await fieldState(page)).focused, false);

  await tapButton(page, 'ok');
  await until(page, 'setup screen', (p) => p.screen === screens.setup);
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('ludo:guestName')), 'José 😀 Maria-');
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(shotDir, '2-setup.png') });
  assert.deepStrictEqual(lines.filter((l) => l.startsWith('pageerror')), []);
  await ctx.close();
});

test('a lost and restored WebGL context shows the match as it was', async () => {
  const { ctx, page, lines } = await openPhone('?match&seed=7&after=40');
  await page.waitForFunction(() => window.Module && Module.ludoStats && Module.ludoStats.heldAfter > 0,
                             null, { timeout: 30000 });
  const canvas = page.locator('#canvas');
  const before = await canvas.screenshot({ path: path.join(shotDir, '3-match-before-loss.png') });
  await page.evaluate(() => {
    window.ludoLoseContext = document.getElementById('canvas').getContext('webgl')
                                 .getExtension('WEBGL_lose_context');
    window.ludoLoseContext.loseContext();
  });
  await page.waitForFunction(() => Module.ludoStats.contextLost === 1);
  const lost = await canvas.screenshot();
  await page.evaluate(() => window.ludoLoseContext.restoreContext());
  await page.waitForFunction(() => Module.ludoStats.contextRestored === 1, null, { timeout: 10000 });
  const after = await canvas.screenshot({ path: path.join(shotDir, '4-match-after-restore.png') });
  const blank = await comparePngs(page, before, lost);
  const back = await comparePngs(page, before, after);
  console.log('# context lost: ' + (100 * blank.farFraction).toFixed(1) + '% of pixels gone; restored: ' +
              (100 * back.farFraction).toFixed(3) + '% differ, mean difference ' + back.mean.toFixed(3));
  assert.ok(blank.farFraction > 0.5, 'the lost context really blanked the canvas');
  assert.ok(back.farFraction < 0.01 && back.mean < 3, 'the restored frame is the one before');
  assert.ok(lines.some((l) => /WebGL context is back/.test(l)), lines.slice(-5).join('\n'));
  assert.deepStrictEqual(lines.filter((l) => l.startsWith('pageerror') || /cannot be decoded again/.test(l)), []);
  await ctx.close();
});

test('while the context is lost a running match goes on, and it is drawn again once restored', async () => {
  const { ctx, page, lines } = await openPhone('?match&size=270x600');
  await until(page, 'a match', (p) => p.screen === screens.match && p.match);
  await page.waitForTimeout(500);
  const canvas = page.locator('#canvas');
  const before = await canvas.screenshot();
  await page.evaluate(() => {
    window.ludoLoseContext = document.getElementById('canvas').getContext('webgl')
                                 .getExtension('WEBGL_lose_context');
    window.ludoLoseContext.loseContext();
  });
  await page.waitForFunction(() => Module.ludoStats.contextLost === 1);
  const framesLost = await page.evaluate(() => Module.ludoStats.frames);
  // The game's frames go on undrawn.
  await page.waitForFunction((n) => Module.ludoStats.frames >= n + 60, framesLost, { timeout: 10000 });
  await page.evaluate(() => window.ludoLoseContext.restoreContext());
  await page.waitForFunction(() => Module.ludoStats.contextRestored === 1, null, { timeout: 10000 });
  await page.waitForTimeout(300);
  const after = await canvas.screenshot();
  // The board is back (the die and the coins may have moved meanwhile).
  const back = await comparePngs(page, before, after);
  assert.ok(back.farFraction < 0.1, 'the match is drawn again: ' + back.farFraction);
  assert.deepStrictEqual(lines.filter((l) => l.startsWith('pageerror')), []);
  await ctx.close();
});

test('the canvas draws at the phone\'s density and follows a rotation', async () => {
  const { ctx, page, lines } = await openPhone();
  await until(page, 'main menu', (p) => p.screen === screens.main);
  const size = () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height };
  });
  // The whole window, three drawing pixels to a CSS pixel.
  assert.deepStrictEqual(await size(), { w: 1236, h: 2745, cssW: 412, cssH: 915 });
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(shotDir, '5-menu-at-ratio-3.png') });
  // On its side: the screen stays whole, scaled into the window's height with bands beside it,
  // still at the phone's density.
  await page.setViewportSize({ width: 915, height: 412 });
  await page.waitForFunction(() => document.getElementById('canvas').width === 558);
  assert.deepStrictEqual(await size(), { w: 558, h: 1236, cssW: 186, cssH: 412 });
  await page.waitForTimeout(200);
  await page.screenshot({ path: path.join(shotDir, '6-menu-on-its-side.png') });
  // The whole screen is on the canvas still; a tap lands where a button is drawn.
  for (const name of ['title', 'play', 'multiplayer', 'sound']) {
    const b = await until(page, 'the ' + name + ' button', (p) => p.node, name);
    assert.ok(b.node.y - b.node.h / 2 > 0 && b.node.y + b.node.h / 2 < 1, name + ' is whole');
  }
  await tapButton(page, 'play');
  await until(page, 'guest profile', (p) => p.screen === screens.profile);
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(shotDir, '7-profile-on-its-side.png') });
  await page.setViewportSize(phone.viewport);
  await page.waitForFunction(() => document.getElementById('canvas').width === 1236);
  assert.deepStrictEqual(await size(), { w: 1236, h: 2745, cssW: 412, cssH: 915 });
  assert.deepStrictEqual(lines.filter((l) => l.startsWith('pageerror')), []);
  await ctx.close();
});

test('installable, then offline: the worker keeps the build and the page reloads without a server', async () => {
  // A copy of the page on a server of its own, so this test can change its build and stop it.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'ludo-web-offline-'));
  fs.cpSync(webDir, site, { recursive: true });
  const own = await startServer(site);
  const ctx = await served.browser.newContext(phone);
  try {
    const page = await ctx.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
    const build = fs.readFileSync(path.join(site, 'build-version.txt'), 'utf8').trim();
    const cacheNames = () => page.evaluate(() => caches.keys());
    const cached = (name) => page.evaluate((n) => caches.open(n).then((c) => c.keys())
                                                     .then((k) => k.length), name);

    // First visit: the game, then its worker keeping every file of the build.
    await page.goto(own.url + '/index.html');
    await until(page, 'main menu', (p) => p.screen === screens.main);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    const files = (fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/const FILES = \[(.*)\];/)[1]
                   .split(',').length);
    for (let i = 0; i < 100 && (await cached('ludo-' + build)) < files; ++i) await page.waitForTimeout(100);
    assert.strictEqual(await cached('ludo-' + build), files, 'every file of the build is kept');
    const firstVisit = own.bytesSent();

    // Installable: the manifest the page names, with its icons served at their sizes.
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const m = await (await fetch(link.href)).json();
      const icons = [];
      for (const icon of m.icons) {
        const r = await fetch(new URL(icon.src, link.href));
        const picture = await createImageBitmap(await r.blob());
        icons.push({ sizes: icon.sizes, purpose: icon.purpose, type: r.headers.get('content-type'),
                     got: picture.width + 'x' + picture.height });
      }
      return { m, icons, theme: document.querySelector('meta[name=theme-color]').content };
    });
    assert.strictEqual(manifest.m.name, 'Ludo');
    assert.strictEqual(manifest.m.short_name, 'Ludo');
    assert.ok(['fullscreen', 'standalone'].includes(manifest.m.display));
    assert.strictEqual(manifest.m.orientation, 'portrait');
    assert.strictEqual(manifest.m.theme_color, manifest.theme);
    assert.ok(manifest.m.background_color);
    for (const icon of manifest.icons) {
      assert.strictEqual(icon.got, icon.sizes, JSON.stringify(icon));
      assert.strictEqual(icon.type, 'image/png');
    }
    assert.deepStrictEqual(manifest.icons.map((i) => i.sizes + ' ' + i.purpose).sort(),
                           ['192x192 any', '512x512 any', '512x512 maskable']);

    // Second visit: the page checked with the server, everything else from the cache.
    const beforeSecond = own.bytesSent();
    await page.reload();
    await until(page, 'main menu again', (p) => p.screen === screens.main);
    const secondVisit = own.bytesSent() - beforeSecond;

    // A new build: its worker takes over and the old build's cache goes.
    const sw = path.join(site, 'sw.js');
    fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace("'ludo-" + build + "'", "'ludo-" + build + "-next'"));
    await page.reload();
    for (let i = 0; i < 100 && String(await cacheNames()) !== 'ludo-' + build + '-next'; ++i) {
      await page.waitForTimeout(100);
    }
    assert.deepStrictEqual(await cacheNames(), ['ludo-' + build + '-next'], 'the old cache is removed');

    // Offline, with no server at all: the page reloads, draws its menu and takes a tap.
    await own.close();
    await ctx.setOffline(true);
    await page.reload();
    await until(page, 'main menu offline', (p) => p.screen === screens.main);
    const reloadToFirstFrame = await page.evaluate(() => Module.ludoStats.firstFrameMs);
    await page.waitForTimeout(300);
    await page.screenshot({ path: path.join(shotDir, '8-menu-offline.png') });
    await tapButton(page, 'play');
    await until(page, 'guest profile offline', (p) => p.screen === screens.profile);
    assert.deepStrictEqual(lines.filter((l) => l.startsWith('pageerror')), []);
    console.log('# bytes on the wire: first visit ' + firstVisit + ', second visit ' + secondVisit +
                '; cached reload (offline) to the first frame ' + reloadToFirstFrame.toFixed(0) + ' ms');
    assert.ok(secondVisit < firstVisit / 50, 'a second visit takes little (' + secondVisit + ' bytes)');
  } finally {
    await ctx.close();
    await own.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
});
