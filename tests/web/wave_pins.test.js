// The pin select of a wave: for every part and mode exactly the port pins
// kalvo-cli --list-waves lists and the PORTMUX alternatives of the facts'
// table (tests/alternative_pins.py) in the modes their output has, a
// board's by the names it prints; a pin chosen stands in for the channel,
// and the link keeps it.
'use strict';

const { spawnSync } = require('node:child_process');
const path = require('node:path');
const test = require('node:test');
const assert = require('node:assert/strict');
const { openPage, openAnswered, shown } = require('./lib/browser');
const { servedSite } = require('./lib/served_site');
const { CLI } = require('./lib/cli');
const { expectedWave } = require('./lib/wave_inputs');

const SITE = process.env.KALVO_WEB_SITE;
const ALTERNATIVES = path.join(__dirname, '..', 'alternative_pins.py');
const MODES = ['toggle', 'fast', 'phase'];
const site = servedSite(test, SITE);
let problems;

test.beforeEach(function () {
  problems = [];
});

test.afterEach(function () {
  assert.deepEqual(problems, [], 'console or page errors');
});

// {part: {mode: [port pins, sorted]}} from kalvo-cli --list-waves, whose
// lines are "atmega328p 1 phase A PB1 simulated avr8js", and the
// alternative pins of each part: each in the modes --list-waves gives its
// timer's channel ("0" for TCA's WO0, "-" for a TCB's WO).
function cliWavePins() {
  const result = spawnSync(CLI, ['--list-waves'], { encoding: 'utf8' });
  if (result.status !== 0) throw new Error('kalvo-cli --list-waves failed: ' + result.stderr);
  const pins = {};
  const modesOf = {};  // 'part timer channel' -> [mode]
  const add = function (part, mode, pin) {
    pins[part] = pins[part] || { toggle: [], fast: [], phase: [] };
    if (!pins[part][mode].includes(pin)) pins[part][mode].push(pin);
  };
  for (const line of result.stdout.trim().split('\n')) {
    const [part, timer, mode, channel, pin] = line.split(' ');
    add(part, mode, pin);
    const key = [part, timer, channel].join(' ');
    modesOf[key] = (modesOf[key] || []).concat([mode]);
  }
  const table = spawnSync('python3', [ALTERNATIVES].concat(Object.keys(pins)), { encoding: 'utf8' });
  if (table.status !== 0) throw new Error('alternative_pins.py failed: ' + table.stderr);
  for (const [part, routes] of Object.entries(JSON.parse(table.stdout))) {
    for (const [timer, signal, pin] of routes) {
      const key = [part, timer, signal.slice(2) || '-'].join(' ');
      for (const mode of modesOf[key] || []) add(part, mode, pin);
    }
  }
  for (const part of Object.values(pins)) for (const mode of MODES) part[mode].sort();
  return pins;
}

// The pin select's values after "any" for each part and mode, with no board.
function pagePins(page) {
  return page.evaluate(function (modes) {
    function set(id, value) {
      const element = document.getElementById(id);
      element.value = value;
      element.dispatchEvent(new Event('input', { bubbles: true }));
    }
    set('board', '');
    const offered = {};
    for (const option of Array.from(document.getElementById('part').options)) {
      set('part', option.value);
      const byMode = {};
      for (const mode of modes) {
        set('mode', mode);
        byMode[mode] = Array.from(document.getElementById('wave-pin').options)
          .slice(1).map(function (o) { return o.value; }).sort();
      }
      offered[option.value.toLowerCase()] = byMode;
    }
    return offered;
  }, MODES);
}

test('the pin select offers, for every part and mode, the port pins kalvo-cli --list-waves lists and the alternative pins', async function () {
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  const offered = await pagePins(page);
  const listed = cliWavePins();
  const none = { toggle: [], fast: [], phase: [] };
  const mismatches = Object.keys(offered).filter(function (part) {
    return JSON.stringify(offered[part]) !== JSON.stringify(listed[part] || none);
  }).map(function (part) {
    return part + ': page ' + JSON.stringify(offered[part]) + ', kalvo-cli ' +
      JSON.stringify(listed[part] || none);
  });
  assert.deepEqual(mismatches, []);
});

// The Uno's and the Nano Every's output pins as their pinouts print them,
// each with the port pin it is (the Nano Every's core routes TCA0 to port
// B: D9, D10, D5 are WO0 to WO2 on PB0 to PB2; TCB0 and TCB1 drive D6 and
// D3 on PF4 and PF5); TCB has no dual slope.
const BOARD_PINS = [
  { board: 'uno', mode: 'fast',
    labels: ['D6 (PD6)', 'D5 (PD5)', 'D9 (PB1)', 'D10 (PB2)', 'D11 (PB3)', 'D3 (PD3)'] },
  { board: 'nano-every', mode: 'fast',
    labels: ['D9 (PB0)', 'D10 (PB1)', 'D5 (PB2)', 'D6 (PF4)', 'D3 (PF5)'] },
  { board: 'nano-every', mode: 'phase', labels: ['D9 (PB0)', 'D10 (PB1)', 'D5 (PB2)'] }
];

test('on a board the pin select names its pins as the board prints them', async function (t) {
  const page = await openPage(site.browser, problems);
  for (const row of BOARD_PINS) {
    await t.test(row.board + ' ' + row.mode, async function () {
      await openAnswered(page, site.server.url + '?mode=' + row.mode + '&board=' + row.board);
      const labels = await page.evaluate(function () {
        return Array.from(document.getElementById('wave-pin').options).slice(1)
          .map(function (o) { return o.textContent; });
      });
      assert.deepEqual(labels.slice().sort(), row.labels.slice().sort());
    });
  }
});

test('a pin chosen stands in for the channel, and the link keeps it', async function () {
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url + '?mode=toggle&board=uno&timer=any&freq=38kHz&channel=B');
  const channelShown = function () {
    return page.$eval('#channel', function (e) { return !e.hidden && !e.disabled; });
  };
  assert.equal(await channelShown(), true);
  await page.select('#wave-pin', 'D3');
  assert.equal(await channelShown(), false);
  const inputs = {
    mode: 'toggle', part: 'ATmega328P', board: 'uno', timer: 'any', clock: '16000000',
    number: '38', unit: 'kHz', duty: '50', channel: '', pin: 'D3', language: 'zh'
  };
  const expected = expectedWave(inputs);
  assert.deepEqual(await shown(page), { code: expected.code, message: expected.message });
  await page.waitForFunction(function () {
    const query = new URLSearchParams(location.search);
    return query.get('pin') === 'D3' && !query.has('channel');
  });

  const opened = await openPage(site.browser, problems);
  await openAnswered(opened, page.url());
  assert.equal(await opened.$eval('#wave-pin', function (e) { return e.value; }), 'D3');
  assert.deepEqual(await shown(opened), { code: expected.code, message: expected.message });

  await page.select('#wave-pin', '');
  assert.equal(await channelShown(), true);
});
