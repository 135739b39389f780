// The page's own words that depend on the form: the tagline says what the
// page does in the mode shown, in both languages, from a link and after
// the mode is changed; the board select names each board as its maker
// writes it while the link and the core keep the board's key.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { openPage, openAnswered } = require('./lib/browser');
const { servedSite } = require('./lib/served_site');

const site = servedSite(test, process.env.KALVO_WEB_SITE);

// What the tagline says in each mode, as written for the page.
const TAGLINES = [
  { mode: 'interrupt', language: 'zh', tagline: 'AVR 定时器中断周期计算' },
  { mode: 'toggle', language: 'zh', tagline: 'AVR 定时器引脚方波计算' },
  { mode: 'fast', language: 'zh', tagline: 'AVR 定时器快速 PWM 计算' },
  { mode: 'phase', language: 'zh', tagline: 'AVR 定时器相位修正 PWM 计算' },
  { mode: 'interrupt', language: 'en', tagline: 'AVR timer interrupt periods' },
  { mode: 'toggle', language: 'en', tagline: 'AVR timer square waves on a pin' },
  { mode: 'fast', language: 'en', tagline: 'AVR timer fast PWM on a pin' },
  { mode: 'phase', language: 'en', tagline: 'AVR timer phase-correct PWM on a pin' }
];

// The boards as their makers write them, by the key a link and --board use.
const BOARDS = [
  { key: 'uno', name: 'Arduino Uno', part: 'ATmega328P' },
  { key: 'nano', name: 'Arduino Nano', part: 'ATmega328P' },
  { key: 'mega', name: 'Arduino Mega 2560', part: 'ATmega2560' },
  { key: 'leonardo', name: 'Arduino Leonardo', part: 'ATmega32U4' },
  { key: 'micro', name: 'Arduino Micro', part: 'ATmega32U4' },
  { key: 'nano-every', name: 'Arduino Nano Every', part: 'ATmega4809' }
];

function linkOf(mode, language) {
  const wave = mode === 'interrupt' ? '' : '&mode=' + mode;
  return '?mcu=ATmega328P&timer=any&clock=16000000&freq=1kHz' + wave + '&lang=' + language;
}

function tagline(page) {
  return page.$eval('header .tagline', function (element) { return element.textContent; });
}

test('the tagline says what the page does in the mode of the link', async function () {
  const problems = [];
  const page = await openPage(site.browser, problems);
  for (const row of TAGLINES) {
    await openAnswered(page, site.server.url + linkOf(row.mode, row.language));
    assert.equal(await tagline(page), row.tagline, row.mode + ' ' + row.language);
  }
  assert.deepEqual(problems, []);
});

test('the tagline follows the mode and the language chosen in the form', async function () {
  const problems = [];
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url + linkOf('interrupt', 'zh'));
  for (const row of TAGLINES) {
    await page.select('#language', row.language);
    await page.select('#mode', row.mode);
    assert.equal(await tagline(page), row.tagline, row.mode + ' ' + row.language);
  }
  assert.deepEqual(problems, []);
});

test('the board select names each board as its maker does, in both languages', async function () {
  const problems = [];
  const page = await openPage(site.browser, problems);
  for (const language of ['zh', 'en']) {
    await openAnswered(page, site.server.url + linkOf('fast', language));
    const options = await page.$$eval('#board option', function (elements) {
      return elements.slice(1).map(function (option) {
        return { key: option.value, name: option.textContent };
      });
    });
    assert.deepEqual(options, BOARDS.map(function (board) {
      return { key: board.key, name: board.name };
    }), language);
  }
  assert.deepEqual(problems, []);
});

test('a board chosen by its name goes into the link by its key and brings its part',
  async function () {
    const problems = [];
    const page = await openPage(site.browser, problems);
    await openAnswered(page, site.server.url + linkOf('fast', 'en'));
    for (const board of BOARDS) {
      await page.select('#board', board.key);
      assert.equal(await page.$eval('#part', function (select) { return select.value; }),
        board.part, board.key);
      await page.waitForFunction(function (key) {
        return new URLSearchParams(location.search).get('board') === key;
      }, {}, board.key);
    }
    assert.deepEqual(problems, []);
  });
