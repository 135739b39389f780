// A seeded mix of page inputs: every part and timer, targets as periods and
// frequencies in every unit, good and bad clocks, zero, negative, malformed
// and too large targets, with and without the software count, in both
// languages. KALVO_WEB_SEED=N repeats a mix.
'use strict';

// mulberry32: small, seedable, the same sequence on every machine.
function generator(seed) {
  let state = seed >>> 0;
  const next = function () {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    below: function (n) { return Math.floor(next() * n); },
    pick: function (list) { return list[Math.floor(next() * list.length)]; },
    chance: function (p) { return next() < p; }
  };
}

const CRYSTALS = ['1000000', '4000000', '8000000', '11059200', '12000000', '14745600', '16000000',
  '18432000', '20000000', '7372800', '32768'];
// Read the way the dialog's box reads them: blanks skipped, the number ends
// at the first non-digit, full-width digits count, out of range clamps.
const ODD_CLOCKS = ['', '0', '-16000000', 'abc', '16MHz', '\uFF17\uFF13\uFF17\uFF12\uFF18\uFF10\uFF10',
  ' 8000000', '99999999999', '8,000,000', '1', '-0'];
// Bad whatever the unit beside them: no number, a comma, an exponent, a
// blank, a point without digits on both sides, a unit of their own.
const MALFORMED = ['', 'abc', '1,5', '1e3', ' 5', '.5', '1.', '1..2', '5ms', '5 ', '--1', '0x10'];
const UNITS = {
  period: [{ unit: 's', decimals: 9 }, { unit: 'ms', decimals: 6 }, { unit: 'us', decimals: 3 }],
  frequency: [{ unit: 'Hz', decimals: 9 }, { unit: 'kHz', decimals: 6 }, { unit: 'MHz', decimals: 3 }]
};

function clock(random) {
  const roll = random.below(10);
  if (roll < 6) return random.pick(CRYSTALS);
  if (roll < 9) return String(1 + random.below(30000000));
  return random.pick(ODD_CLOCKS);
}

// A decimal with up to `decimals` digits after the point, spread over many
// magnitudes so that some targets are out of every timer's reach.
function number(random, decimals) {
  const magnitude = 10 ** (1 + random.below(3));
  if (!random.chance(0.4)) return String(1 + random.below(magnitude));
  const whole = String(random.below(magnitude));
  const digits = 1 + random.below(decimals);
  let fraction = '';
  for (let i = 0; i < digits; ++i) fraction += String(random.below(10));
  return whole + '.' + fraction;
}

function target(random) {
  const kind = random.chance(0.6) ? 'period' : 'frequency';
  const { unit, decimals } = random.pick(UNITS[kind]);
  const roll = random.below(24);
  let value;
  if (roll < 17) value = number(random, decimals);
  else if (roll < 18) value = random.pick(['0', '0.0', '-0']);
  else if (roll < 20) value = '-' + number(random, decimals);
  else if (roll < 23) value = random.pick(MALFORMED);
  else value = random.pick(['99999999999999999999', '1.' + '0'.repeat(decimals) + '1']);
  return { number: value, unit: unit };
}

// The timers that count a clock of their own, on the parts of each family
// that spell the clocks differently, with the clock asked as
// --timer-clock takes it (either case; EXTCLK with its frequency), from
// the datasheets' RTC.CLKSEL and ASSR: megaAVR 0 and tinyAVR 1 (INT32K,
// INT1K, TOSC32K), tinyAVR 0 (no crystal), AVR DA/DB (OSC32K, OSC1K,
// XOSC32K), AVR DD (XTAL32K), Timer2 on a watch crystal.
const TIMER_CLOCKS = [
  { part: 'atmega4809', timer: 'rtc', timerClock: 'INT1K' },
  { part: 'atmega4809', timer: 'rtc', timerClock: 'extclk:32768' },
  { part: 'atmega4809', timer: 'pit', timerClock: 'TOSC32K' },
  { part: 'attiny1614', timer: 'rtc', timerClock: 'tosc32k' },
  { part: 'attiny404', timer: 'pit', timerClock: 'INT1K' },
  { part: 'attiny404', timer: 'rtc', timerClock: 'EXTCLK:32kHz' },
  { part: 'avr128da48', timer: 'rtc', timerClock: 'XOSC32K' },
  { part: 'avr128da48', timer: 'pit', timerClock: 'osc1k' },
  { part: 'avr64dd32', timer: 'rtc', timerClock: 'XTAL32K' },
  { part: 'avr64dd32', timer: 'pit', timerClock: 'EXTCLK:1000000' },
  { part: 'atmega328p', timer: '2', timerClock: 'TOSC32K' },
  { part: 'atmega2560', timer: '2', timerClock: 'tosc32k' },
  { part: 'atmega8', timer: '2', timerClock: 'TOSC32K' }
];

// `count` inputs over `parts` ([{name, timers}] from kalvo-cli --list-timers).
function pageCases(parts, count, seed) {
  const random = generator(seed);
  const cases = [];
  for (let i = 0; i < count; ++i) {
    const part = random.pick(parts);
    const { number: value, unit } = target(random);
    cases.push({
      part: part.name,
      timer: random.chance(0.25) ? 'any' : random.pick(part.timers),
      clock: clock(random),
      number: value,
      unit: unit,
      postscale: random.chance(0.5),
      language: random.chance(0.5) ? 'en' : 'zh'
    });
  }
  return cases;
}

// `count` inputs on the timers and clocks of TIMER_CLOCKS, each in turn.
function timerClockCases(count, seed) {
  const random = generator(seed);
  const cases = [];
  for (let i = 0; i < count; ++i) {
    const { number: value, unit } = target(random);
    cases.push(Object.assign({}, TIMER_CLOCKS[i % TIMER_CLOCKS.length], {
      clock: random.pick(CRYSTALS),
      number: value,
      unit: unit,
      postscale: random.chance(0.5),
      language: random.chance(0.5) ? 'en' : 'zh'
    }));
  }
  return cases;
}

module.exports = { pageCases, timerClockCases };
