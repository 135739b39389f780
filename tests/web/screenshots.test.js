// Screenshots to look at (KALVO_WEB_SCREENSHOTS, *.png), and the layout
// faults a look would catch: the page wider than the window, a label of
// the timing picture outside the picture, a picture too small to read.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const assert = require('node:assert/strict');
const { launch, openPage, openAnswered } = require('./lib/browser');
const { serveFolder } = require('./lib/static_server');

const SITE = process.env.KALVO_WEB_SITE;
const FOLDER = process.env.KALVO_WEB_SCREENSHOTS;
const WIDE = { width: 1280, height: 900 };
const NARROW = { width: 420, height: 900 };

const SHOTS = [
  { name: 'zh-default', query: '', viewport: WIDE },
  { name: 'en-default', query: 'lang=en', viewport: WIDE },
  { name: 'zh-16MHz-10s-postscale',
    query: 'mcu=ATmega328P&timer=1&clock=16000000&period=10s&postscale=1', viewport: WIDE },
  { name: 'en-16MHz-10s-postscale',
    query: 'mcu=ATmega328P&timer=any&clock=16000000&period=10s&postscale=1&lang=en', viewport: WIDE },
  { name: 'en-error-magnified', query: 'mcu=ATmega8&timer=2&clock=16000000&period=3ms&lang=en',
    viewport: WIDE },
  { name: 'zh-stairs-38kHz', query: 'mcu=ATtiny85&timer=0&clock=1000000&freq=38kHz', viewport: WIDE },
  { name: 'zh-message', query: 'mcu=ATmega8&timer=2&clock=16000000&period=10s', viewport: WIDE },
  { name: 'en-message-bad-period', query: 'clock=16000000&period=1,5ms&lang=en', viewport: WIDE },
  { name: 'zh-narrow', query: 'mcu=ATmega2560&timer=any&clock=16000000&period=2.5ms',
    viewport: NARROW }
];

// What a look at the page would find wrong.
function layoutFaults(page) {
  return page.evaluate(function () {
    const faults = [];
    if (document.documentElement.scrollWidth > window.innerWidth) {
      faults.push('the page is ' + document.documentElement.scrollWidth + ' px wide in a ' +
        window.innerWidth + ' px window');
    }
    const svg = document.querySelector('#picture svg');
    if (svg) {
      const box = svg.viewBox.baseVal;
      for (const text of svg.querySelectorAll('text')) {
        const b = text.getBBox();
        if (b.x < box.x || b.y < box.y || b.x + b.width > box.x + box.width ||
            b.y + b.height > box.y + box.height) {
          faults.push('picture label "' + text.textContent + '" leaves the picture');
        }
      }
      // 12 px and more on the screen for the picture's 12-unit labels.
      const scale = svg.getBoundingClientRect().width / box.width;
      if (scale < 1) faults.push('the picture is drawn at ' + scale.toFixed(2) + ' of its size');
    }
    for (const cell of document.querySelectorAll('#fragment pre, #rows .scroll')) {
      if (cell.getBoundingClientRect().right > window.innerWidth) {
        faults.push(cell.id || cell.className + ' reaches past the window');
      }
    }
    return faults;
  });
}

test('screenshots, and nothing a look would find wrong', async function (t) {
  fs.mkdirSync(FOLDER, { recursive: true });
  const browser = await launch();
  const server = await serveFolder(SITE);
  try {
    for (const shot of SHOTS) {
      await t.test(shot.name, async function () {
        const problems = [];
        const page = await openPage(browser, problems);
        await page.setViewport(shot.viewport);
        await openAnswered(page, server.url + (shot.query ? '?' + shot.query : ''));
        const file = path.join(FOLDER, shot.name + '.png');
        await page.screenshot({ path: file, fullPage: true });
        assert.deepEqual(await layoutFaults(page), []);
        assert.deepEqual(problems, []);
        await page.close();
      });
    }
  } finally {
    await browser.close();
    await server.close();
  }
});
