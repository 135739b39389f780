// Timer1 of the ATtiny25/45/85 on the page: its waves when it is chosen,
// and the PLL box, offered only where a timer can count its PLL, giving
// kalvo-cli --pll's answer; a hidden box asks nothing; the pin picture of
// these waves; screenshots with the box ticked and not.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const { openPage, openAnswered, shown } = require('./lib/browser');
const { servedSite } = require('./lib/served_site');
const { CLI, cliParts } = require('./lib/cli');
const {
  expectedWave, cliWaveJson, waveLinkQuery, waveMismatches
} = require('./lib/wave_inputs');
const { highFraction, waveLayoutFaults } = require('./lib/pin_picture');

const SITE = process.env.KALVO_WEB_SITE;
const FOLDER = process.env.KALVO_WEB_SCREENSHOTS;

const BASE = {
  mode: 'fast', part: 'ATtiny85', board: '', timer: '1', clock: '8000000', number: '250',
  unit: 'kHz', duty: '50', channel: '', language: 'zh', pll: false
};
const PLL = { ...BASE, pll: true };

// Each row is a kalvo-cli command line the page must answer alike.
const CASES = [
  { why: 'Timer1\'s square wave from the system clock', ...BASE, mode: 'toggle', number: '1' },
  { why: 'Timer1\'s fast PWM on OC1B', ...BASE, channel: 'B', number: '10', duty: '25',
    language: 'en' },
  { why: 'Timer1 has no phase-correct PWM', ...BASE, mode: 'phase', number: '10' },
  { why: 'the square wave on OC1B', ...BASE, mode: 'toggle', channel: 'B', language: 'en' },
  { why: 'Timer1 of the ATtiny25, its second timer', ...BASE, part: 'ATtiny25', number: '4' },
  { why: 'the PLL, from any timer', ...PLL, timer: 'any', clock: '1000000' },
  { why: 'the PLL\'s square wave', ...PLL, mode: 'toggle', number: '38', language: 'en' },
  { why: 'the PLL on OC1B of the ATtiny45', ...PLL, part: 'ATtiny45', channel: 'B', duty: '10' },
  { why: 'the PLL with Timer0 named', ...PLL, timer: '0' },
  { why: 'the PLL beyond its reach', ...PLL, number: '1', unit: 'Hz', language: 'en' },
  { why: 'a duty of one step takes two', ...PLL, duty: '0.4' }
];

const site = servedSite(test, SITE);
let problems;

test.beforeEach(function () {
  problems = [];
});

test.afterEach(function () {
  assert.deepEqual(problems, [], 'console or page errors');
});

// Whether the PLL box, and the answer's timer clock, can be seen.
function pllShown(page) {
  return page.evaluate(function () {
    const box = document.getElementById('pll');
    return {
      box: box.checkVisibility() && !box.disabled,
      timerClock: document.getElementById('timer-clock').checkVisibility()
    };
  });
}

// kalvo-cli answers --pll for the part: its timer can count the PLL.
function cliHasPll(part) {
  const result = spawnSync(CLI, ['--mcu', part, '--pll', '--pwm', 'fast', '--freq', '250kHz',
    '8000000'], { encoding: 'utf8' });
  return result.status === 0;
}

test('the PLL box is shown for a wave on exactly the parts kalvo-cli --pll answers for',
  async function () {
    const page = await openPage(site.browser, problems);
    await openAnswered(page, site.server.url + '?mode=fast');
    const parts = await page.$$eval('#part option', function (options) {
      return options.map(function (option) { return option.value; });
    });
    assert.equal(parts.length, cliParts().length, 'the page offers every part kalvo-cli knows');
    const expected = parts.filter(cliHasPll);
    assert.deepEqual(expected, ['ATtiny25', 'ATtiny45', 'ATtiny85'], 'the parts this test covers');
    const offered = [];
    for (const part of parts) {
      await page.select('#part', part);
      if ((await pllShown(page)).box) offered.push(part);
    }
    assert.deepEqual(offered, expected);

    // Not for an interrupt, even asked for by a link.
    await openAnswered(page, site.server.url + '?mcu=ATtiny85&timer=1&period=1ms&pll=1');
    assert.deepEqual(await pllShown(page), { box: false, timerClock: false });
    // The page writes its own address, which has lang=, a moment later.
    await page.waitForFunction(function () { return location.search.includes('lang='); });
    assert.equal(new URL(page.url()).searchParams.has('pll'), false);
  });

test('#code and #message equal kalvo-cli for Timer1 and --pll command lines', async function () {
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url + '?mode=fast');
  assert.deepEqual(await waveMismatches(page, site.server.url, CASES), []);
});

// 64 MHz / 256 is 250 kHz: the PLL makes it with N 1 and OCR1C 255 whatever
// the system clock, which only the lock wait counts.
test('250 kHz fast PWM from the PLL is N 1, OCR1C 255 at any system clock', async function (t) {
  const page = await openPage(site.browser, problems);
  for (const clock of ['1000000', '8000000', '16000000', '20000000']) {
    await t.test(clock, async function () {
      const inputs = { ...PLL, clock: clock, language: 'en' };
      await openAnswered(page, site.server.url + waveLinkQuery(inputs));
      const figures = await page.evaluate(function () {
        const text = function (id) { return document.getElementById(id).textContent; };
        return { chosen: text('chosen'), timerClock: text('timer-clock') };
      });
      assert.deepEqual(figures, { chosen: 'Timer1 \u00B7 prescaler 1 \u00B7 TOP 0xFF',
        timerClock: 'PLL 64000000 Hz' });
      assert.equal((await shown(page)).code, expectedWave(inputs).code);
      const cli = cliWaveJson(inputs);
      assert.deepEqual([cli.timer_clock, cli.prescaler, cli.top], [64000000, 1, 255]);
    });
  }
});

test('a hidden PLL box asks nothing; shown again, it asks again, and links keep it',
  async function () {
    const page = await openPage(site.browser, problems);
    await openAnswered(page, site.server.url + '?mode=fast&mcu=ATtiny85&timer=1&freq=250kHz&clock=8000000');
    assert.deepEqual(await pllShown(page), { box: true, timerClock: false });
    await page.click('#pll');
    assert.deepEqual(await pllShown(page), { box: true, timerClock: true });
    assert.equal((await shown(page)).code, expectedWave(PLL).code);
    await page.waitForFunction(function () { return location.search.includes('pll=1'); });

    // Another part: no box, and the answer kalvo-cli gives without --pll.
    await page.select('#part', 'ATmega328P');
    const other = { ...BASE, part: 'ATmega328P', timer: '1' };
    assert.deepEqual(await pllShown(page), { box: false, timerClock: false });
    assert.equal((await shown(page)).code, expectedWave(other).code);
    await page.waitForFunction(function () { return !location.search.includes('pll='); });

    // Back on the ATtiny85 the box is still ticked, and its link says so.
    await page.select('#part', 'ATtiny85');
    await page.select('#timer', '1');
    assert.equal((await shown(page)).code, expectedWave(PLL).code);
    await page.waitForFunction(function () { return location.search.includes('pll=1'); });
    const opened = await openPage(site.browser, problems);
    await openAnswered(opened, page.url());
    assert.equal(await opened.$eval('#pll', function (box) { return box.checked; }), true);
    assert.equal((await shown(opened)).code, expectedWave(PLL).code);
    await opened.close();
  });

test('opened from a file, the PLL box answers as --pll does and stays in the link',
  async function () {
    const file = pathToFileURL(path.join(SITE, 'index.html')).href;
    const page = await openPage(site.browser, problems);
    const inputs = { ...PLL, mode: 'toggle', number: '38' };
    await openAnswered(page, file + waveLinkQuery(inputs));
    assert.equal((await shown(page)).code, expectedWave(inputs).code);
    await page.click('#pll');
    assert.equal((await shown(page)).code, expectedWave({ ...inputs, pll: false }).code);
    await page.click('#pll');
    await page.waitForFunction(function () {
      return location.search.includes('pll=1') && location.search.includes('lang=');
    });
    const opened = await openPage(site.browser, problems);
    await openAnswered(opened, page.url());
    assert.ok(opened.url().startsWith('file://'));
    assert.equal((await shown(opened)).code, expectedWave(inputs).code);
    await opened.close();
  });

test('the pin picture is high for the achieved duty of Timer1', async function (t) {
  // OCR1x = 0 holds the pin low, so a duty nearest one step is drawn as two.
  const rows = [
    { ...PLL, duty: '0.4' },
    { ...BASE, channel: 'B', number: '2', unit: 'MHz', duty: '30' }
  ];
  const page = await openPage(site.browser, problems);
  for (const inputs of rows) {
    await t.test(waveLinkQuery(inputs), async function () {
      const cli = cliWaveJson(inputs);
      const achieved = cli.duty_high_steps / cli.duty_steps;
      assert.notEqual(achieved, Number(inputs.duty) / 100, 'the case tells the two apart');
      await openAnswered(page, site.server.url + waveLinkQuery(inputs));
      const drawn = await highFraction(page);
      assert.ok(Math.abs(drawn - achieved) < 0.002, 'drawn ' + drawn + ', achieved ' + achieved);
    });
  }
});

test('screenshots of Timer1 with the PLL box ticked and not, desktop and phone', async function (t) {
  fs.mkdirSync(FOLDER, { recursive: true });
  const desktop = { width: 1280, height: 900 };
  const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const shots = [
    { name: 'tiny85-zh-pll-fast', inputs: { ...PLL, duty: '25' }, viewport: desktop },
    { name: 'tiny85-en-square', inputs: { ...BASE, mode: 'toggle', number: '38', language: 'en' },
      viewport: desktop },
    { name: 'tiny85-en-pll-fast-phone', inputs: { ...PLL, channel: 'B', language: 'en' },
      viewport: phone },
    { name: 'tiny85-zh-fast-phone', inputs: { ...BASE, number: '10', duty: '75' },
      viewport: phone }
  ];
  for (const shot of shots) {
    await t.test(shot.name, async function () {
      const page = await openPage(site.browser, problems);
      await page.setViewport(shot.viewport);
      await openAnswered(page, site.server.url + waveLinkQuery(shot.inputs));
      await page.screenshot({ path: path.join(FOLDER, shot.name + '.png'), fullPage: true });
      assert.deepEqual(await waveLayoutFaults(page), []);
      const box = await page.$eval('#pll', function (element) {
        const rect = element.parentElement.getBoundingClientRect();
        return { right: rect.right, checked: element.checked };
      });
      assert.ok(box.right <= shot.viewport.width, 'the PLL box ends at ' + box.right + ' px');
      assert.equal(box.checked, shot.inputs.pll);
      await page.close();
    });
  }
});
