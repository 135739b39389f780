// Several outputs of one timer, each at its own duty: the page's duty
// boxes, one for each output, give kalvo-cli's --duty 25,75 answer, by
// link and by form, and the answer shows each output's pin and duty.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { openPage, openAnswered, shown } = require('./lib/browser');
const { servedSite } = require('./lib/served_site');
const { expectedWave, waveLinkQuery, fillWaveForm, waveMismatches } = require('./lib/wave_inputs');

const SITE = process.env.KALVO_WEB_SITE;
const site = servedSite(test, SITE);

function dutiesCase(why, fields) {
  return Object.assign({
    why: why, part: 'ATmega328P', board: '', timer: '1', clock: '16000000', number: '25',
    unit: 'kHz', mode: 'fast', duty: '25,75', channel: '', pin: '', language: 'en'
  }, fields);
}

// Worked by hand: ICR1 639, OCR1A 159, OCR1B 479; the ATmega2560's three
// outputs of Timer1; Timer2, whose channel A holds the TOP, refused.
const CASES = [
  dutiesCase('two outputs of Timer1', {}),
  dutiesCase('three outputs on the Mega', { board: 'mega', part: 'ATmega2560', number: '1',
    duty: '10,50,80', mode: 'phase', language: 'zh' }),
  dutiesCase('Timer2 cannot share its TOP', { timer: '2' })
];

// Fills the duty boxes one for each output, as a user types them.
function fillDutyBoxes(page, duties) {
  return page.evaluate(function (duties) {
    ['duty', 'duty-2', 'duty-3'].forEach(function (id, i) {
      const element = document.getElementById(id);
      element.value = duties[i] || '';
      element.dispatchEvent(new Event('input', { bubbles: true }));
    });
  }, duties);
}

test('a list of duties asked on the page is kalvo-cli\'s --duty list answer', async function () {
  const problems = [];
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  const cases = CASES.flatMap(function (c) { return [c, c]; });
  assert.deepEqual(await waveMismatches(page, site.server.url, cases), []);
  assert.deepEqual(problems, []);
});

test('each output has its own duty box, and the answer shows each output', async function () {
  const problems = [];
  const page = await openPage(site.browser, problems);
  // A link's list fills a box for each output.
  await openAnswered(page, site.server.url + waveLinkQuery(CASES[0]));
  const boxes = await page.evaluate(function () {
    return ['duty', 'duty-2', 'duty-3'].map(function (id) { return document.getElementById(id).value; });
  });
  assert.deepEqual(boxes, ['25', '75', '']);
  const figures = await page.evaluate(function () {
    return { pin: document.getElementById('pin').textContent,
      duty: document.getElementById('duty-achieved').textContent };
  });
  assert.deepEqual(figures, { pin: 'OC1A = PB1 \u00B7 OC1B = PB2',
    duty: 'OC1A 25.000000% (OCR1A = 159) \u00B7 OC1B 75.000000% (OCR1B = 479) \u00B7 9.32-bit resolution' });
  // Typed into the boxes, the same answer; emptied again, one output's.
  const one = dutiesCase('one output', { duty: '25' });
  await fillWaveForm(page, one);
  await fillDutyBoxes(page, ['25', '75']);
  assert.equal((await shown(page)).code, expectedWave(CASES[0]).code);
  await fillDutyBoxes(page, ['25', '', '']);
  assert.equal((await shown(page)).code, expectedWave(one).code);
  assert.deepEqual(problems, []);
});
