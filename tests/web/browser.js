// browser: the headless Chromium every page test drives, with software WebGL so the pixels are
// the same on every machine, with or without a GPU; and servePage, the served page and browser
// a test file shares.
// Environment: CHROMIUM (default /usr/bin/chromium), LUDO_WEB_DIR (the built page). Usage:
//   const { servePage } = require('./browser.js');
//   const served = servePage(test);   // then served.browser.newContext(), served.server.url
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { startServer } = require('./static-server.js');

function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

// Registers the test file's hooks: before its tests, the page's server on 127.0.0.1 for
// LUDO_WEB_DIR and the browser start; after them both stop. The returned object holds them
// (`server`, `browser`) while the tests run.
function servePage(test) {
  const served = { server: null, browser: null };
  test.before(async () => {
    const webDir = process.env.LUDO_WEB_DIR;
    assert.ok(webDir && fs.existsSync(path.join(webDir, 'index.html')), 'LUDO_WEB_DIR holds the page');
    served.server = await startServer(webDir);
    served.browser = await launchChromium();
  });
  test.after(async () => {
    if (served.browser) await served.browser.close();
    if (served.server) await served.server.close();
  });
  return served;
}

module.exports = { launchChromium, servePage };
