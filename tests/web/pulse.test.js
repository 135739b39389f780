// A PWM asked by its pulse: the page's pulse and range boxes give
// kalvo-cli's --pulse and --pulse-range answer, by link and by form, and
// the answer shows the pulse the pin has and the steps across the range.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { openPage, openAnswered } = require('./lib/browser');
const { servedSite } = require('./lib/served_site');
const { waveMismatches, waveLinkQuery } = require('./lib/wave_inputs');

const SITE = process.env.KALVO_WEB_SITE;
const site = servedSite(test, SITE);

function pulseCase(why, fields) {
  return Object.assign({
    why: why, part: 'ATmega328P', board: '', timer: 'any', clock: '16000000', number: '50',
    unit: 'Hz', mode: 'fast', duty: '50', channel: '', pin: '', language: 'en'
  }, fields);
}

// The servo of the manual, worked by hand: Timer1, N 8, ICR1 39999,
// OCR1A 2999, 2000 steps of 0.5 us across 1 to 2 ms; the others at both
// slopes and on a board.
const CASES = [
  pulseCase('a servo on D9', { board: 'uno', pulse: '1.5ms', pulseRange: '1ms:2ms' }),
  pulseCase('phase-correct, no range', { mode: 'phase', timer: '1', pulse: '1.5ms', language: 'zh' }),
  pulseCase('TCB on the Nano Every', { part: 'ATmega4809', board: 'nano-every', number: '40',
    unit: 'kHz', pulse: '10us', pulseRange: '5us:20us' })
];

test('a pulse asked on the page is kalvo-cli\'s --pulse answer', async function () {
  const problems = [];
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  // Each case twice: by link (even) and by form (odd).
  const cases = CASES.flatMap(function (c) { return [c, c]; });
  assert.deepEqual(await waveMismatches(page, site.server.url, cases), []);
  assert.deepEqual(problems, []);
});

test('the answer shows the pulse the pin has and the steps across the range', async function () {
  const problems = [];
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url + waveLinkQuery(CASES[0]));
  const row = await page.$eval('#pulse-achieved', function (e) {
    return { text: e.textContent, hidden: e.hidden };
  });
  assert.deepEqual(row, { text: '0.001500000 s \u00B7 2000 steps of 0.5 us across the range',
    hidden: false });
  // A pulse past the period (20 ms at 50 Hz) is refused in the page's
  // words: the core's reason with the page's name for the field.
  await openAnswered(page, site.server.url + waveLinkQuery(pulseCase('too long', { pulse: '25ms' })));
  assert.equal(await page.$eval('#message', function (e) { return e.hidden ? '' : e.textContent; }),
    'Bad input: Pulse is longer than one period of the wave');
  // A duty asked, the row is gone.
  await openAnswered(page, site.server.url + waveLinkQuery(pulseCase('a duty', { duty: '25' })));
  assert.equal(await page.$eval('#pulse-achieved', function (e) { return e.hidden; }), true);
  assert.deepEqual(problems, []);
});
