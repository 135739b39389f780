// A measurement asked of the page and of kalvo-cli: the same inputs as
// kalvo-cli's --capture and its options, as a link and through the form,
// a seeded mix of them, and what the page must show for each.
'use strict';

const { spawnSync } = require('node:child_process');
const { CLI } = require('./cli');
const { BAD_CLOCK } = require('./expected');
const { openAnswered, shown } = require('./browser');

// The page's own words for a range kalvo-cli refuses while reading
// --range (the core's refusals, with the page's labels for the fields).
const BAD_RANGE = {
  zh: {
    malformed: '错误输入: 范围应为两个周期或两个频率,中间用冒号隔开,如 1ms:2ms 或 50Hz:20kHz',
    backwards: '错误输入: 范围应从较小的值到较大的值,如 1ms:2ms 或 50Hz:20kHz',
    otherKind: '错误输入: 测量频率时 范围 应为两个频率,测量脉宽时应为两个周期'
  },
  en: {
    malformed: 'Bad input: A range is two periods or two frequencies with a colon between them, ' +
      'such as 1ms:2ms or 50Hz:20kHz',
    backwards: 'Bad input: A range goes from the smaller value to the larger, such as 1ms:2ms or ' +
      '50Hz:20kHz',
    otherKind: 'Bad input: Range is two frequencies to measure a frequency, two periods to measure a ' +
      'pulse'
  }
};

// kalvo-cli --mcu PART|--board BOARD --timer T --capture KIND --range R
// [--edge falling] [--noise-canceller] [--pin P] [--lang en] CLOCK
function measureCliArguments(inputs) {
  const args = inputs.board ? ['--board', inputs.board] : ['--mcu', inputs.part];
  args.push('--timer', inputs.timer, '--capture', inputs.capture, '--range', inputs.range);
  if (inputs.edge) args.push('--edge', inputs.edge);
  if (inputs.noiseCanceler) args.push('--noise-canceller');
  if (inputs.pin) args.push('--pin', inputs.pin);
  if (inputs.language === 'en') args.push('--lang', 'en');
  args.push(inputs.clock);
  return args;
}

// {code, message, command}: kalvo-cli's fragment, or its message as
// "CAPTION: TEXT", or the page's words for what kalvo-cli refuses to read.
function expectedMeasure(inputs) {
  const args = measureCliArguments(inputs);
  const command = 'kalvo-cli ' + args.map(function (a) { return JSON.stringify(a); }).join(' ');
  const cli = spawnSync(CLI, args, { encoding: 'utf8' });
  if (cli.error) throw cli.error;
  const words = BAD_RANGE[inputs.language];
  if (cli.status === 0) return { code: cli.stdout, message: '', command: command };
  if (cli.status === 1) return { code: '', message: cli.stderr.replace(/\n$/, ''), command: command };
  if (cli.status === 2 && cli.stderr.startsWith('kalvo-cli: CLOCK "')) {
    return { code: '', message: BAD_CLOCK[inputs.language], command: command };
  }
  if (cli.status === 2 && cli.stderr.startsWith('kalvo-cli: --range is two frequencies')) {
    return { code: '', message: words.otherKind, command: command };
  }
  if (cli.status === 2 && cli.stderr.startsWith('kalvo-cli: --range "')) {
    const backwards = cli.stderr.includes('from the smaller value to the larger');
    return { code: '', message: backwards ? words.backwards : words.malformed, command: command };
  }
  throw new Error(command + ' exited ' + cli.status + ': ' + cli.stderr);
}

// The link's query, written from kalvo-cli's option names as the page
// documents them, not by the page's own code.
function measureLinkQuery(inputs) {
  const query = new URLSearchParams();
  if (inputs.board) query.set('board', inputs.board); else query.set('mcu', inputs.part);
  query.set('timer', inputs.timer);
  query.set('clock', inputs.clock);
  query.set('mode', 'measure');
  query.set('capture', inputs.capture);
  query.set('range', inputs.range);
  if (inputs.edge) query.set('edge', inputs.edge);
  if (inputs.noiseCanceler) query.set('noise-canceller', '1');
  if (inputs.pin) query.set('pin', inputs.pin);
  if (inputs.language === 'en') query.set('lang', 'en');
  return '?' + query.toString();
}

// Sets each field as a user would, one input event each: the mode first,
// which shows the measurement's fields, the board (which brings its part)
// or the part, then the rest in the form's order.
function fillMeasureForm(page, inputs) {
  return page.evaluate(function (inputs) {
    function set(id, value) {
      const element = document.getElementById(id);
      if (element.disabled) throw new Error('#' + id + ' is disabled');
      if (element.type === 'checkbox') {
        element.checked = value;
      } else {
        element.value = value;
        if (element.value !== value) throw new Error('#' + id + ' has no ' + value);
      }
      element.dispatchEvent(new Event('input', { bubbles: true }));
    }
    set('language', inputs.language);
    set('mode', 'measure');
    set('board', inputs.board || '');
    if (!inputs.board) {
      const part = Array.from(document.getElementById('part').options).find(function (o) {
        return o.value.toLowerCase() === inputs.part.toLowerCase();
      });
      set('part', part.value);
    }
    set('timer', inputs.timer);
    set('clock', inputs.clock);
    set('capture', inputs.capture);
    set('range', inputs.range);
    set('edge', inputs.edge || '');
    set('capture-pin', inputs.pin || '');
    set('noise-canceller', Boolean(inputs.noiseCanceler));
  }, inputs);
}

// mulberry32, seeded: the same mix on every machine.
function generator(seed) {
  let state = seed >>> 0;
  const next = function () {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = Math.imul(state ^ (state >>> 15), state | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    below: function (n) { return Math.floor(next() * n); },
    pick: function (list) { return list[Math.floor(next() * list.length)]; },
    chance: function (p) { return next() < p; }
  };
}

// Where a measurement can be asked, from the datasheets and the boards'
// pinouts: each with the timers that capture and the pins it measures
// ('' for the part's own input capture, which needs none named). ICP1 is
// PB0 on the ATmega8 and 48 to 328P (the Uno's D8), PD6 on the 164 to
// 1284P, PA7 on the ATtiny84; the ATmega2560's ICP4 and ICP5 are PL0 and
// PL1 (the Mega's D49 and D48); the newer parts' TCBs take a port pin
// through the event system; the ATtiny85 has no input capture.
const PLACES = [
  { part: 'atmega328p', timers: ['any', '1'], pins: ['', 'PB0'] },
  { part: 'atmega8', timers: ['any', '1'], pins: ['', 'PB0'] },
  { part: 'atmega1284p', timers: ['any', '1'], pins: ['', 'PD6'] },
  { part: 'attiny84', timers: ['any', '1'], pins: ['', 'PA7'] },
  { part: 'atmega2560', timers: ['any', '4', '5'], pins: ['', 'PL0', 'PL1'] },
  { board: 'uno', part: 'atmega328p', timers: ['any', '1'], pins: ['', 'D8'] },
  { board: 'mega', part: 'atmega2560', timers: ['any', '4', '5'], pins: ['', 'D49', 'D48'] },
  { part: 'atmega4809', timers: ['any', 'tcb0', 'tcb3'], pins: ['PA2', 'PB1', 'PA0'] },
  { part: 'attiny1614', timers: ['any', 'tcb0'], pins: ['PA3', 'PB0'] },
  { part: 'avr128da48', timers: ['any', 'tcb1'], pins: ['PA2', 'PC1'] },
  { part: 'attiny85', timers: ['any'], pins: [''] }
];
const CRYSTALS = ['8000000', '16000000', '20000000', '11059200', '1000000'];
const MALFORMED = ['50Hz:', ':2ms', '1ms-2ms', 'abc', '1ms:2ms:3ms', '1,5ms:2ms'];
const SLOW_FREQUENCIES_HZ = [1, 5, 20, 50, 120, 400, 1000, 2500, 10000, 40000];
const SHORT_PERIODS_US = [1, 3, 10, 25, 100, 400, 1000, 2500, 10000, 50000];
const RATIOS = [1, 2, 4, 10, 25, 100, 400, 3000];

// `hz` written in Hz, or in kHz where it is whole thousands.
function frequencyText(random, hz) {
  return hz % 1000 === 0 && random.chance(0.6) ? hz / 1000 + 'kHz' : hz + 'Hz';
}

// `us` written in us, or in ms or s where it is whole thousands.
function periodText(random, us) {
  if (us % 1000000 === 0 && random.chance(0.5)) return us / 1000000 + 's';
  return us % 1000 === 0 && random.chance(0.6) ? us / 1000 + 'ms' : us + 'us';
}

// A range for `capture`: mostly two values of its kind a ratio apart, the
// smaller first, over the magnitudes one timer can and cannot measure
// (a period as frequencies too); sometimes backwards, of the other kind
// or malformed, which kalvo-cli refuses.
function range(random, capture) {
  const roll = random.below(20);
  if (roll === 0) return random.pick(MALFORMED);
  const ratio = random.pick(RATIOS);
  const frequencies = capture === 'freq' ? roll !== 1 : capture === 'pulse' ? roll === 1
    : random.chance(0.5);
  const ends = frequencies
    ? [random.pick(SLOW_FREQUENCIES_HZ), 0].map(function (hz, i, both) {
      return frequencyText(random, i === 0 ? hz : both[0] * ratio);
    })
    : [random.pick(SHORT_PERIODS_US), 0].map(function (us, i, both) {
      return periodText(random, i === 0 ? us : both[0] * ratio);
    });
  if (roll === 2 && ratio > 1) ends.reverse();
  return ends.join(':');
}

// `count` measurements over PLACES, in both languages.
function measureCases(count, seed) {
  const random = generator(seed);
  const cases = [];
  for (let i = 0; i < count; ++i) {
    const place = PLACES[i % PLACES.length];
    const capture = random.pick(['period', 'freq', 'pulse']);
    cases.push({
      part: place.part,
      board: place.board || '',
      timer: random.pick(place.timers),
      clock: random.chance(0.92) ? random.pick(CRYSTALS) : random.pick(['0', '16MHz', 'abc', '32768']),
      capture: capture,
      range: range(random, capture),
      edge: random.chance(0.3) ? 'falling' : '',
      noiseCanceler: random.chance(0.3),
      pin: random.pick(place.pins),
      language: random.chance(0.5) ? 'en' : 'zh'
    });
  }
  return cases;
}

// Each of `cases` asked of the page at `siteUrl`, by link and by form in
// turn, against kalvo-cli: a line for each whose #code or #message
// differs; and how many were messages.
async function measureMismatches(page, siteUrl, cases) {
  const failures = [];
  let messages = 0;
  for (const [i, inputs] of cases.entries()) {
    const expected = expectedMeasure(inputs);
    const byLink = i % 2 === 0;
    if (byLink) {
      await openAnswered(page, siteUrl + measureLinkQuery(inputs));
    } else {
      await fillMeasureForm(page, inputs);
    }
    const actual = await shown(page);
    if (actual.code !== expected.code || actual.message !== expected.message) {
      failures.push('case ' + i + (byLink ? ' (link ' + measureLinkQuery(inputs) + ')' : ' (form)') +
        ', ' + expected.command + '\n  page:     ' + JSON.stringify(actual) +
        '\n  expected: ' + JSON.stringify({ code: expected.code, message: expected.message }));
    }
    if (expected.message) ++messages;
  }
  return { failures: failures, messages: messages };
}

module.exports = {
  BAD_RANGE, expectedMeasure, measureLinkQuery, fillMeasureForm, measureCases, measureMismatches
};
