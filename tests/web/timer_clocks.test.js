// The periodic clocks and the timer clock select: which clocks each timer
// offers, only for an interrupt, the EXTCLK frequency box, and the link
// that keeps them; every answer checked against kalvo-cli.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { openPage, openAnswered, shown } = require('./lib/browser');
const { servedSite } = require('./lib/served_site');
const { expectedShown } = require('./lib/expected');

const SITE = process.env.KALVO_WEB_SITE;
const site = servedSite(test, SITE);
let problems;

test.beforeEach(function () {
  problems = [];
});

test.afterEach(function () {
  assert.deepEqual(problems, [], 'console or page errors');
});

// The timer clock select as shown: null when hidden, else its values and
// the one chosen; and whether the EXTCLK box is shown, with its text.
function clockControls(page) {
  return page.evaluate(function () {
    const select = document.getElementById('timer-clock-select');
    const box = document.getElementById('extclk-hz');
    return {
      clocks: select.hidden ? null : Array.from(select.options, function (o) { return o.value; }),
      chosen: select.hidden ? null : select.value,
      extclk: box.hidden ? null : box.value
    };
  });
}

// What the page must show for `inputs`: kalvo-cli's fragment or message.
function wanted(inputs) {
  const expected = expectedShown(inputs);
  return { code: expected.code, message: expected.message };
}

function timerValues(page) {
  return page.evaluate(function () {
    return Array.from(document.getElementById('timer').options, function (o) { return o.value; });
  });
}

// Each family's RTC.CLKSEL choices as its datasheet names them (megaAVR 0:
// INT32K, INT1K, TOSC32K, EXTCLK; tinyAVR 0 has no crystal; AVR DA:
// OSC32K, OSC1K, XOSC32K; AVR DD: XTAL32K), Timer2's ASSR.AS2 (the system
// clock, '', or the crystal); none for a timer with one clock.
const ROWS = [
  { name: 'the ATmega4809\'s RTC', query: 'mcu=ATmega4809&timer=rtc',
    clocks: ['INT32K', 'INT1K', 'TOSC32K', 'EXTCLK'] },
  { name: 'the ATtiny404\'s PIT, no crystal', query: 'mcu=ATtiny404&timer=pit',
    clocks: ['INT32K', 'INT1K', 'EXTCLK'] },
  { name: 'the AVR128DA48\'s RTC', query: 'mcu=AVR128DA48&timer=rtc',
    clocks: ['OSC32K', 'OSC1K', 'XOSC32K', 'EXTCLK'] },
  { name: 'the AVR64DD32\'s PIT', query: 'mcu=AVR64DD32&timer=pit',
    clocks: ['OSC32K', 'OSC1K', 'XTAL32K', 'EXTCLK'] },
  { name: 'the ATmega328P\'s Timer2', query: 'mcu=ATmega328P&timer=2', clocks: ['', 'TOSC32K'] },
  { name: 'the ATmega328P\'s Timer1, the system clock only', query: 'mcu=ATmega328P&timer=1',
    clocks: null },
  { name: 'the ATmega328P\'s watchdog, its oscillator only', query: 'mcu=ATmega328P&timer=wdt',
    clocks: null },
  { name: 'any timer', query: 'mcu=ATmega328P&timer=any', clocks: null },
  { name: 'Timer2 in a square wave', query: 'mcu=ATmega328P&timer=2&mode=toggle', clocks: null }
];

test('the timer clock select offers the chosen timer\'s own clocks, the default first, for an interrupt only', async function (t) {
  const page = await openPage(site.browser, problems);
  for (const row of ROWS) {
    await t.test(row.name, async function () {
      await openAnswered(page, site.server.url + '?' + row.query + '&clock=16000000&period=1s');
      assert.deepEqual(await clockControls(page), {
        clocks: row.clocks, chosen: row.clocks ? row.clocks[0] : null, extclk: null
      });
    });
  }
});

test('a wave\'s timer select leaves the periodic clocks out; an interrupt\'s has them again', async function () {
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url + '?mcu=ATmega4809&timer=rtc&clock=20000000&period=1s');
  assert.deepEqual((await timerValues(page)).slice(-3), ['rtc', 'pit', 'any']);
  await page.select('#mode', 'toggle');
  const waveTimers = await timerValues(page);
  assert.ok(!waveTimers.includes('rtc') && !waveTimers.includes('pit'), waveTimers.join(' '));
  assert.equal(await page.$eval('#timer', function (e) { return e.value; }), 'tca0');
  assert.equal((await clockControls(page)).clocks, null);
  await page.select('#mode', 'interrupt');
  assert.deepEqual((await timerValues(page)).slice(-3), ['rtc', 'pit', 'any']);
});

test('EXTCLK shows its frequency box, and the link keeps the clock with its frequency', async function () {
  const page = await openPage(site.browser, problems);
  const inputs = {
    part: 'ATmega4809', timer: 'rtc', clock: '20000000', number: '250', unit: 'ms',
    postscale: false, language: 'en', timerClock: 'EXTCLK:32768'
  };
  await openAnswered(page, site.server.url +
    '?mcu=ATmega4809&timer=rtc&clock=20000000&period=250ms&timer-clock=extclk%3A32768&lang=en');
  assert.deepEqual(await clockControls(page), {
    clocks: ['INT32K', 'INT1K', 'TOSC32K', 'EXTCLK'], chosen: 'EXTCLK', extclk: '32768'
  });
  assert.deepEqual(await shown(page), wanted(inputs));

  await page.click('#extclk-hz', { clickCount: 3 });
  await page.keyboard.type('1MHz');
  assert.deepEqual(await shown(page),
    wanted(Object.assign({}, inputs, { timerClock: 'EXTCLK:1MHz' })));
  await page.waitForFunction(function () {
    return new URLSearchParams(location.search).get('timer-clock') === 'EXTCLK:1MHz';
  });

  await page.select('#timer-clock-select', 'INT1K');
  assert.equal((await clockControls(page)).extclk, null);
  assert.deepEqual(await shown(page), wanted(Object.assign({}, inputs, { timerClock: 'INT1K' })));
  await page.waitForFunction(function () {
    return new URLSearchParams(location.search).get('timer-clock') === 'INT1K';
  });
});

// The picture's texts, the chosen setting and the table's TOP cells.
function pictureAndFigures(page) {
  return page.evaluate(function () {
    return {
      texts: Array.from(document.querySelectorAll('#picture svg text'), function (t) {
        return t.textContent;
      }),
      chosen: document.getElementById('chosen').textContent,
      tops: Array.from(document.querySelectorAll('#table tbody td.top'), function (td) {
        return td.textContent;
      })
    };
  });
}

// 1 s of the RTC's 32.768 kHz is 32768 cycles (PER 0x7FFF at /1, or the
// PIT's CYC32768); 4.096 s of the watchdog's 128 kHz oscillator is its
// 512K cycles (WDP3:0 = 1000).
const DIVIDERS = [
  { name: 'the PIT', query: 'mcu=ATmega4809&timer=pit&clock=20000000&period=1s&lang=en',
    divisor: '32768 cycles of INT32K', chosen: 'PIT \u00B7 period 32768 clock cycles' },
  { name: 'the watchdog', query: 'mcu=ATmega328P&timer=wdt&clock=16000000&period=4096ms&lang=en',
    divisor: '524288 cycles of INT128K', chosen: 'WDT \u00B7 period 524288 clock cycles' }
];

test('a PIT or watchdog period is drawn as its clock\'s cycles, with no counter and no TOP', async function (t) {
  const page = await openPage(site.browser, problems);
  for (const row of DIVIDERS) {
    await t.test(row.name, async function () {
      await openAnswered(page, site.server.url + '?' + row.query);
      const shown = await pictureAndFigures(page);
      assert.ok(shown.texts.includes(row.divisor), shown.texts.join(' | '));
      assert.deepEqual(shown.texts.filter(function (text) { return text.startsWith('TOP'); }), []);
      assert.ok(shown.chosen.startsWith(row.chosen), shown.chosen);
      assert.deepEqual(shown.tops.filter(function (top) { return top !== '\u2013'; }), []);
    });
  }
  await t.test('the RTC still counts to its TOP', async function () {
    await openAnswered(page, site.server.url +
      '?mcu=ATmega4809&timer=rtc&clock=20000000&period=1s&lang=en');
    const shown = await pictureAndFigures(page);
    assert.ok(shown.texts.includes('TOP 0x7FFF'), shown.texts.join(' | '));
    assert.equal(shown.chosen, 'RTC \u00B7 prescaler 1 \u00B7 TOP 0x7FFF');
  });
});
