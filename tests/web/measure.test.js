// The page's measure mode against kalvo-cli --capture: for a seeded mix of
// parts, boards, timers, ranges, edges and pins, #code holds exactly what
// kalvo-cli prints and #message its "CAPTION: TEXT", half given as a link,
// half typed into the form; the selects offer what a measurement reaches;
// the address carries the measurement; a range that does not read gets
// the core's refusal in place, as a target that does not read does; and
// the picture's captures fall on the signal's measured edges.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { openPage, openAnswered, shown } = require('./lib/browser');
const { servedSite } = require('./lib/served_site');
const {
  BAD_RANGE, expectedMeasure, measureLinkQuery, fillMeasureForm, measureCases, measureMismatches
} = require('./lib/measure_inputs');

const SITE = process.env.KALVO_WEB_SITE;
const SEED = Number(process.env.KALVO_WEB_SEED || Date.now() % 1000000);
const COUNT = 110;

const site = servedSite(test, SITE);

test('#code and #message equal kalvo-cli --capture for ' + COUNT + ' measurements (seed ' + SEED +
     ')', async function (t) {
  t.diagnostic('KALVO_WEB_SEED=' + SEED + ' repeats these inputs');
  const problems = [];
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  const { failures, messages } = await measureMismatches(page, site.server.url,
    measureCases(COUNT, SEED));
  t.diagnostic((COUNT - messages) + ' fragments, ' + messages + ' messages');
  assert.deepEqual(failures, []);
  assert.deepEqual(problems, []);
});

// The selects of a measurement, as the datasheets give them: the timers
// with a capture unit (Timer1 of the ATmega328P; the TCBs, not TCA0, of
// the ATmega4809), and the pins: ICP1 (or "any"), or a TCB's pin, which
// must be named, so no "any".
test('a measurement offers the timers that capture and the pins they reach', async function () {
  const rows = [
    { part: 'ATmega328P', board: '', timers: ['1', 'any'], pins: ['', 'PB0'] },
    { part: 'ATmega328P', board: 'uno', timers: ['1', 'any'], pins: ['', 'D8'] },
    { part: 'ATmega2560', board: 'mega', timers: ['4', '5', 'any'], pins: ['', 'D49', 'D48'] },
    { part: 'ATmega4809', board: '', timers: ['tcb0', 'tcb1', 'tcb2', 'tcb3', 'any'],
      firstPins: ['PA0', 'PA1'] }
  ];
  const problems = [];
  const page = await openPage(site.browser, problems);
  for (const row of rows) {
    const query = (row.board ? '?board=' + row.board : '?mcu=' + row.part) +
      '&mode=measure&capture=period&range=1ms%3A2ms&clock=16000000';
    await openAnswered(page, site.server.url + query);
    const offered = await page.evaluate(function () {
      const values = function (id) {
        return Array.from(document.getElementById(id).options).filter(function (o) {
          return !o.disabled;
        }).map(function (o) { return o.value; });
      };
      return { timers: values('timer'), pins: values('capture-pin') };
    });
    assert.deepEqual(offered.timers, row.timers, row.part);
    if (row.pins) assert.deepEqual(offered.pins, row.pins, row.part);
    if (row.firstPins) assert.deepEqual(offered.pins.slice(0, 2), row.firstPins, row.part);
  }
  assert.deepEqual(problems, []);
});

test('the address carries the measurement, and opening it gives the same form and answer',
  async function () {
    const inputs = { part: 'atmega2560', board: 'mega', timer: '5', clock: '16000000',
      capture: 'pulse', range: '500us:2ms', edge: 'falling', noiseCanceler: true, pin: 'D48',
      language: 'en' };
    const problems = [];
    const page = await openPage(site.browser, problems);
    await openAnswered(page, site.server.url);
    await fillMeasureForm(page, inputs);
    await page.waitForFunction(function () { return location.search.includes('range='); });
    const query = new URLSearchParams(await page.evaluate(function () { return location.search; }));
    const carried = {};
    for (const name of ['mode', 'board', 'timer', 'capture', 'range', 'edge', 'noise-canceller',
      'pin', 'lang']) {
      carried[name] = query.get(name);
    }
    assert.deepEqual(carried, { mode: 'measure', board: 'mega', timer: '5', capture: 'pulse',
      range: '500us:2ms', edge: 'falling', 'noise-canceller': '1', pin: 'D48', lang: 'en' });
    const typed = await shown(page);
    assert.equal(typed.code, expectedMeasure(inputs).code);
    await openAnswered(page, site.server.url + '?' + query.toString());
    assert.deepEqual(await shown(page), typed);
    assert.equal(await page.evaluate(function () {
      return document.getElementById('mode').value + ' ' +
        document.getElementById('capture-pin').value;
    }), 'measure D48');
    assert.deepEqual(problems, []);
  });

// Typing "50Hz:20kHz" passes through ranges that do not read yet (and
// through 50 Hz to 2 Hz, backwards, and 50 to 200 Hz); each shows the
// core's refusal while the last measurement answered stays on screen, and
// a range that reads is answered.
test('a range being typed keeps the last answer on screen under the refusal', async function () {
  const inputs = { part: 'atmega328p', board: '', timer: 'any', clock: '16000000',
    capture: 'period', range: '', edge: '', noiseCanceler: false, pin: '', language: 'zh' };
  const problems = [];
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  await fillMeasureForm(page, Object.assign({}, inputs, { range: '50Hz:20kHz' }));
  const steps = [
    { typed: '50Hz:', message: BAD_RANGE.zh.malformed },
    { typed: '50Hz:2', message: BAD_RANGE.zh.backwards },
    { typed: '50Hz:200', message: '' },
    { typed: '50Hz:20k', message: BAD_RANGE.zh.malformed },
    { typed: '50Hz:20kHz', message: '' }
  ];
  let lastCode = expectedMeasure(Object.assign({}, inputs, { range: '50Hz:20kHz' })).code;
  assert.notEqual(lastCode, '');
  for (const step of steps) {
    await page.evaluate(function (typed) {
      const box = document.getElementById('range');
      box.value = typed;
      box.dispatchEvent(new Event('input', { bubbles: true }));
    }, step.typed);
    const seen = await shown(page);
    const expected = expectedMeasure(Object.assign({}, inputs, { range: step.typed }));
    if (expected.message) {
      assert.deepEqual(seen, { code: lastCode, message: expected.message }, step.typed);
    } else {
      assert.deepEqual(seen, { code: expected.code, message: '' }, step.typed);
      lastCode = expected.code;
    }
    assert.equal(seen.message, step.message, step.typed);
  }
  assert.deepEqual(problems, []);
});

// What the picture draws, read from its SVG: the x of each of the
// signal's edges, of each capture marker, and whether the counter drops
// to 0 (a wrap or a restart) within the picture.
function pictureOf(page) {
  return page.evaluate(function () {
    const svg = document.querySelector('#picture svg');
    const paths = Array.from(svg.querySelectorAll('path'));
    const signal = paths.find(function (p) { return p.getAttribute('stroke') === '#2b8a3e'; });
    const counter = paths.find(function (p) { return p.getAttribute('stroke') === '#1b64c8'; });
    const edges = Array.from(signal.getAttribute('d').matchAll(/H([\d.]+)V/g), function (m) {
      return Number(m[1]);
    });
    const captures = Array.from(svg.querySelectorAll('line[stroke="#d9480f"]'), function (l) {
      return Number(l.getAttribute('x1'));
    });
    const drops = counter ? (counter.getAttribute('d').match(/V/g) || []).length : 0;
    return { edges: edges, captures: captures, drops: drops };
  });
}

// A period is captured at every other edge (the edges of one kind), a
// pulse by ICPn at both of its edges and by a TCB at its second; the
// counter of a 16-bit count at the slow end of 1 to 2 ms (32000 ticks at
// 16 MHz, a third of 0xFFFF and more) wraps within the picture.
test('the picture\'s captures fall on the signal\'s measured edges', async function () {
  const rows = [
    { name: 'ICP1, a period', query: 'mcu=ATmega328P&clock=16000000&capture=period&range=1ms%3A2ms',
      edgesPerCapture: 2 },
    { name: 'ICP1, a pulse', query: 'mcu=ATmega328P&clock=16000000&capture=pulse&range=1ms%3A2ms',
      edgesPerCapture: 1 },
    { name: 'a TCB, a pulse',
      query: 'mcu=ATmega4809&clock=16000000&capture=pulse&range=1ms%3A2ms&pin=PA2',
      edgesPerCapture: 2 }
  ];
  const problems = [];
  const page = await openPage(site.browser, problems);
  for (const row of rows) {
    await openAnswered(page, site.server.url + '?mode=measure&timer=any&' + row.query);
    const picture = await pictureOf(page);
    for (const x of picture.captures) {
      assert.ok(picture.edges.some(function (edge) { return Math.abs(edge - x) < 0.2; }),
        row.name + ': a capture at ' + x + ' on no edge of ' + picture.edges);
    }
    assert.ok(picture.captures.length >= 2, row.name);
    assert.ok(Math.abs(picture.edges.length / picture.captures.length - row.edgesPerCapture) <= 1,
      row.name + ': ' + picture.edges.length + ' edges, ' + picture.captures.length + ' captures');
    assert.ok(picture.drops >= 2, row.name + ': the counter drops ' + picture.drops + ' times');
  }
  assert.deepEqual(problems, []);
});
