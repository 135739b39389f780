// A wave on a pin: the page's fragment and message equal kalvo-cli's for
// a table of --output and --pwm command lines, the new link parameters
// survive a round trip, a board's answer says what it takes over, the pin
// picture is high for the answer's duty, and
// screenshots of a PWM answer on a desktop and on a phone.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const assert = require('node:assert/strict');
const { openPage, openAnswered, shown } = require('./lib/browser');
const { servedSite } = require('./lib/served_site');
const {
  expectedWave, cliWaveJson, waveLinkQuery, waveFormValues, waveMismatches
} = require('./lib/wave_inputs');
const { highFraction, waveLayoutFaults } = require('./lib/pin_picture');

const SITE = process.env.KALVO_WEB_SITE;
const FOLDER = process.env.KALVO_WEB_SCREENSHOTS;

const BASE = {
  mode: 'fast', part: 'ATmega328P', board: '', timer: 'any', clock: '16000000', number: '1',
  unit: 'kHz', duty: '50', channel: '', language: 'zh'
};

// Each row is a kalvo-cli command line the page must answer alike.
const CASES = [
  { why: 'a board names the pin', ...BASE, board: 'uno', number: '25', duty: '25', language: 'en' },
  { why: 'square wave, the default part', ...BASE, mode: 'toggle', part: 'ATmega8', number: '38' },
  { why: 'phase-correct on channel C of a board',
    ...BASE, mode: 'phase', board: 'mega', part: 'ATmega2560', timer: '1', channel: 'C', duty: '12.5' },
  { why: 'an 8-bit timer with few steps', ...BASE, part: 'ATtiny85', timer: '0', number: '2',
    unit: 'MHz', duty: '30' },
  { why: 'a servo period on a Leonardo', ...BASE, mode: 'phase', board: 'leonardo',
    part: 'ATmega32U4', number: '20', unit: 'ms', duty: '7.5', language: 'en' },
  { why: 'duty 0 holds the pin low', ...BASE, timer: '2', duty: '0' },
  { why: 'a duty with its percent sign, channel B', ...BASE, board: 'nano', timer: '1',
    channel: 'B', duty: '33.3%' },
  { why: 'no OC1C on this part', ...BASE, mode: 'phase', timer: '1', channel: 'C' },
  { why: 'the square wave on channel B', ...BASE, mode: 'toggle', channel: 'B', language: 'en' },
  { why: 'beyond every timer', ...BASE, mode: 'toggle', part: 'ATmega8', timer: '2', number: '10',
    unit: 's' },
  { why: 'a duty above 100', ...BASE, duty: '150' },
  { why: 'TCA0 on a Nano Every, routed to port B', ...BASE, board: 'nano-every',
    part: 'ATmega4809', number: '25', duty: '25', language: 'en' },
  { why: 'TCA1 dual slope on WO2', ...BASE, mode: 'phase', part: 'AVR128DA48', timer: 'tca1',
    channel: '2', duty: '75' },
  { why: 'a TCB square wave is its PWM at half duty', ...BASE, mode: 'toggle', part: 'ATmega4809',
    timer: 'tcb1', number: '38', language: 'en' },
  { why: 'TCB has no dual slope', ...BASE, mode: 'phase', part: 'ATmega4809', timer: 'tcb0' },
  { why: 'a target with a decimal comma', ...BASE, number: '1,5', unit: 'ms', language: 'en' },
  { why: 'an Uno\'s D3 by its name: Timer2\'s OC2B', ...BASE, mode: 'toggle', board: 'uno',
    pin: 'D3', number: '38' },
  { why: 'a port pin two timers reach: PB7 is OC0A and OC1C', ...BASE, mode: 'phase',
    part: 'ATmega2560', pin: 'PB7', number: '20', unit: 'ms', duty: '7.5', language: 'en' },
  { why: 'a Nano Every\'s D6: TCB0', ...BASE, board: 'nano-every', part: 'ATmega4809',
    pin: 'D6', number: '100', duty: '25' },
  { why: 'a pin the named timer does not reach', ...BASE, board: 'uno', timer: '1', pin: 'D3',
    language: 'en' },
  { why: 'a pin of a part without a board: OC1B of the ATtiny85', ...BASE, part: 'ATtiny85',
    pin: 'PB4', number: '1', unit: 'kHz' }
];

const site = servedSite(test, SITE);
let problems;

test.beforeEach(function () {
  problems = [];
});

test.afterEach(function () {
  assert.deepEqual(problems, [], 'console or page errors');
});

test('#code and #message equal kalvo-cli for wave command lines', async function () {
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  assert.deepEqual(await waveMismatches(page, site.server.url, CASES), []);
});

test('mode, duty, channel and board go into the address and come back from it', async function () {
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  await page.select('#mode', 'phase');
  await page.select('#board', 'mega');
  await page.select('#timer', '3');
  await page.select('#unit', 'kHz');
  await page.click('#target', { clickCount: 3 });
  await page.keyboard.type('2');
  await page.click('#duty', { clickCount: 3 });
  await page.keyboard.type('33.3');
  await page.select('#channel', 'B');
  await page.select('#language', 'en');
  const inputs = { mode: 'phase', part: 'ATmega2560', board: 'mega', timer: '3',
    clock: '16000000', number: '2', unit: 'kHz', duty: '33.3', channel: 'B', language: 'en' };
  await page.waitForFunction(function () { return location.search.includes('lang=en'); });
  const query = new URL(page.url()).searchParams;
  assert.deepEqual(['mode', 'duty', 'channel', 'board', 'mcu'].map(function (key) {
    return query.get(key);
  }), ['phase', '33.3', 'B', 'mega', 'ATmega2560']);
  const expected = expectedWave(inputs);
  assert.deepEqual(await shown(page), { code: expected.code, message: expected.message });

  const opened = await openPage(site.browser, problems);
  await openAnswered(opened, page.url());
  assert.deepEqual(await waveFormValues(opened), inputs);
  assert.deepEqual(await shown(opened), { code: expected.code, message: expected.message });

  // Back to the interrupt: the wave's parameters leave the address.
  await opened.select('#mode', 'interrupt');
  await opened.waitForFunction(function () { return !location.search.includes('mode='); });
  const back = new URL(opened.url()).searchParams;
  assert.deepEqual(['duty', 'channel', 'board'].filter(function (key) { return back.has(key); }), []);
});

test('a link with wave values the page does not offer falls back to the defaults', async function (t) {
  const rows = [
    { name: 'unknown mode: the interrupt', query: 'mode=square&freq=1kHz', mode: 'interrupt',
      board: '', channel: '', part: 'ATmega8' },
    { name: 'lower-case channel: the mode\'s default', query: 'mode=fast&channel=b&freq=1kHz',
      mode: 'fast', board: '', channel: '', part: 'ATmega8' },
    { name: 'unknown board: none, the link\'s part kept', query: 'mode=fast&board=due&mcu=ATmega328P',
      mode: 'fast', board: '', channel: '', part: 'ATmega328P' },
    { name: 'a board outranks the link\'s part', query: 'mode=toggle&board=Leonardo&mcu=ATmega8',
      mode: 'toggle', board: 'leonardo', channel: '', part: 'ATmega32U4' }
  ];
  const page = await openPage(site.browser, problems);
  for (const row of rows) {
    await t.test(row.name, async function () {
      await openAnswered(page, site.server.url + '?' + row.query);
      const values = await waveFormValues(page);
      assert.deepEqual({ mode: values.mode, board: values.board, channel: values.channel,
        part: values.part }, { mode: row.mode, board: row.board, channel: row.channel,
        part: row.part });
    });
  }
});

// What each board's Arduino core does with its timers (the Uno's, Mega's
// and Nano Every's core sources: wiring.c's millis() on Timer0 or TCB3,
// analogWrite()'s pins, tone() on Timer2 or TCB1, Servo on Timer1, Timer5
// or TCB2), in the page's words; no takes-over row without a board.
const TAKES_OVER = [
  { inputs: { ...BASE, board: 'uno', timer: '1', language: 'en' },
    shown: 'analogWrite() on D9, D10; Servo (Timer1)' },
  { inputs: { ...BASE, board: 'uno', timer: '2', mode: 'toggle' },
    shown: 'D3, D11上的analogWrite();tone()(定时器2)' },
  { inputs: { ...BASE, board: 'uno', timer: '0', language: 'en' },
    shown: 'millis() and delay(); analogWrite() on D5, D6 (Timer0)' },
  { inputs: { ...BASE, board: 'mega', part: 'ATmega2560', timer: '5', language: 'en' },
    shown: 'analogWrite() on D44, D45, D46; Servo (Timer5)' },
  { inputs: { ...BASE, board: 'nano-every', part: 'ATmega4809', timer: 'tcb2', number: '100',
    language: 'en' }, shown: 'Servo (TCB2)' },
  { inputs: { ...BASE, board: 'nano-every', part: 'ATmega4809', timer: 'tcb3', number: '100' },
    shown: 'millis()与delay()(TCB3)' },
  { inputs: { ...BASE, board: 'nano-every', part: 'ATmega4809', timer: 'tca0', language: 'en' },
    shown: 'the clock of millis() and delay(); analogWrite() on D5, D9, D10; the PWM clock of ' +
      'D3, D6 (TCA0)' },
  { inputs: { ...BASE, timer: '1', language: 'en' }, shown: null }
];

test('on a board, the answer says what the chosen timer takes from its Arduino core', async function (t) {
  const page = await openPage(site.browser, problems);
  for (const row of TAKES_OVER) {
    await t.test(row.shown || 'no board', async function () {
      await openAnswered(page, site.server.url + waveLinkQuery(row.inputs));
      const takesOver = await page.evaluate(function () {
        const value = document.getElementById('takes-over');
        return value.hidden ? null : value.textContent;
      });
      assert.equal(takesOver, row.shown);
    });
  }
});

test('the pin picture is high for the achieved duty, not the one asked for', async function (t) {
  // Few steps, so that 30 % asked is 2 of 8 steps achieved.
  const rows = [CASES[3], { ...CASES[3], mode: 'phase', number: '500', unit: 'kHz', duty: '10' }];
  const page = await openPage(site.browser, problems);
  for (const inputs of rows) {
    await t.test(inputs.mode + ' ' + inputs.duty + '%', async function () {
      const cli = cliWaveJson(inputs);
      const achieved = cli.duty_high_steps / cli.duty_steps;
      assert.notEqual(achieved, Number(inputs.duty) / 100, 'the case tells the two apart');
      await openAnswered(page, site.server.url + waveLinkQuery(inputs));
      const drawn = await highFraction(page);
      assert.ok(Math.abs(drawn - achieved) < 0.002, 'drawn ' + drawn + ', achieved ' + achieved);
    });
  }
});

test('screenshots of a PWM answer, desktop and phone', async function (t) {
  fs.mkdirSync(FOLDER, { recursive: true });
  const shots = [
    { name: 'wave-en-fast-pwm', inputs: CASES[0], viewport: { width: 1280, height: 900 } },
    { name: 'wave-zh-phase-phone', inputs: CASES[2],
      viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true } }
  ];
  for (const shot of shots) {
    await t.test(shot.name, async function () {
      const page = await openPage(site.browser, problems);
      await page.setViewport(shot.viewport);
      await openAnswered(page, site.server.url + waveLinkQuery(shot.inputs));
      await page.screenshot({ path: path.join(FOLDER, shot.name + '.png'), fullPage: true });
      assert.deepEqual(await waveLayoutFaults(page), []);
      await page.close();
    });
  }
});
