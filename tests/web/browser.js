// browser: the headless Chromium every page test drives, with software WebGL so the pixels are
// the same on every machine, with or without a GPU.
// Environment: CHROMIUM (default /usr/bin/chromium). Usage:
//   const { launchChromium } = require('./browser.js'); browser = await launchChromium();
'use strict';
const { chromium } = require('playwright-core');

function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

module.exports = { launchChromium };
