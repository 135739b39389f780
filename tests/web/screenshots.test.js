// Screenshots to look at (KALVO_WEB_SCREENSHOTS, *.png), and the layout
// faults a look would catch: the page wider than the window, a label of
// the timing picture outside the picture, a picture too small to read; and
// on a phone, a control off the screen or squeezed.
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
// A phone held upright (an iPhone 12 to 15's CSS pixels), as its browser
// lays pages out: the page's own viewport meta, touch.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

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
    viewport: NARROW },
  { name: 'en-rtc-extclk',
    query: 'mcu=ATmega4809&timer=rtc&clock=20000000&period=500ms&timer-clock=EXTCLK%3A32768&lang=en',
    viewport: WIDE },
  { name: 'en-uno-pin-d3',
    query: 'mode=toggle&board=uno&timer=any&clock=16000000&freq=38kHz&pin=D3&lang=en',
    viewport: WIDE },
  { name: 'en-pit-divider', query: 'mcu=ATmega4809&timer=pit&clock=20000000&period=1s&lang=en',
    viewport: WIDE },
  { name: 'zh-wdt-postscale',
    query: 'mcu=ATmega328P&timer=wdt&clock=16000000&period=10s&postscale=1', viewport: WIDE },
  { name: 'zh-timer2-crystal',
    query: 'mcu=ATmega328P&timer=2&clock=16000000&period=1s&timer-clock=TOSC32K', viewport: WIDE },
  { name: 'en-measure-period',
    query: 'mcu=ATmega328P&timer=any&clock=16000000&mode=measure&capture=period&' +
      'range=50Hz%3A20kHz&lang=en', viewport: WIDE }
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

// On a phone: nothing scrolls the page sideways, every control is wholly on
// the screen, the period box (a measurement's range box) has room for a number, Copy and Download sit
// side by side, and the code scrolls within its own box.
function phoneFaults(page, phoneWidth) {
  return page.evaluate(function (phoneWidth) {
    const faults = [];
    const page = document.scrollingElement;
    if (window.innerWidth !== phoneWidth) {
      faults.push('the browser lays the page out ' + window.innerWidth + ' px wide');
    }
    if (page.scrollWidth > window.innerWidth) {
      faults.push('the page scrolls sideways: ' + page.scrollWidth + ' px wide');
    }
    for (const control of document.querySelectorAll('input, select, button')) {
      const box = control.getBoundingClientRect();
      if (box.width === 0) continue;  // hidden
      if (box.left < 0 || box.right > phoneWidth) {
        faults.push('#' + control.id + ' spans ' + Math.round(box.left) + ' to ' +
          Math.round(box.right) + ' px');
      }
    }
    const measure = document.getElementById('mode').value === 'measure';
    const box = document.getElementById(measure ? 'range' : 'target');
    const target = box.getBoundingClientRect().width;
    if (target < 80) faults.push('the ' + box.id + ' box is ' + Math.round(target) + ' px wide');
    const copy = document.getElementById('copy').getBoundingClientRect();
    const download = document.getElementById('download').getBoundingClientRect();
    if (Math.abs(copy.top - download.top) > 1) faults.push('Download wraps under Copy');
    const code = document.getElementById('code');
    const codeBox = code.getBoundingClientRect();
    if (codeBox.right > phoneWidth) {
      faults.push('the code box ends at ' + Math.round(codeBox.right) + ' px');
    }
    if (code.scrollWidth <= code.clientWidth) {
      faults.push('the code is no wider than its box, so its scrolling is not shown');
    } else if (!['auto', 'scroll'].includes(getComputedStyle(code).overflowX)) {
      faults.push('the code is cut off rather than scrolled');
    }
    return faults;
  }, phoneWidth);
}

const PHONE_SHOTS = [
  { name: 'zh-phone', query: 'mcu=ATmega328P&timer=1&clock=16000000&period=10s&postscale=1' },
  { name: 'en-phone', query: 'mcu=ATmega2560&timer=any&clock=16000000&freq=38kHz&lang=en' },
  { name: 'zh-phone-rtc-extclk',
    query: 'mcu=ATmega4809&timer=rtc&clock=20000000&period=1s&timer-clock=EXTCLK%3A32768' },
  { name: 'zh-phone-measure-tcb-pulse',
    query: 'mcu=ATmega4809&timer=any&clock=20000000&mode=measure&capture=pulse&' +
      'range=1ms%3A2ms&pin=PA2' }
];

test('on a phone, nothing off the screen or squeezed', async function (t) {
  fs.mkdirSync(FOLDER, { recursive: true });
  const browser = await launch();
  const server = await serveFolder(SITE);
  try {
    for (const shot of PHONE_SHOTS) {
      await t.test(shot.name, async function () {
        const problems = [];
        const page = await openPage(browser, problems);
        await page.setViewport(PHONE);
        await openAnswered(page, server.url + '?' + shot.query);
        // The whole page in the window for the shot: the picture and the
        // table below the first screen are laid out only when near it
        // (content-visibility), and a long fragment puts them far below.
        await page.screenshot({ path: path.join(FOLDER, shot.name + '.png'), fullPage: true,
          captureBeyondViewport: false });
        assert.deepEqual(await phoneFaults(page, PHONE.width), []);
        assert.deepEqual(problems, []);
        await page.close();
      });
    }
  } finally {
    await browser.close();
    await server.close();
  }
});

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
