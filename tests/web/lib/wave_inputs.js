// A wave on a pin asked of the page and of kalvo-cli: the same inputs as
// kalvo-cli's options, as a link and through the form, and what the page
// must show for them.
'use strict';

const { spawnSync } = require('node:child_process');
const { CLI } = require('./cli');
const { BAD_TARGET, BAD_CLOCK } = require('./expected');
const { openAnswered, shown } = require('./browser');

// The page's own words for a duty kalvo-cli refuses while reading --duty.
const BAD_DUTY = {
  zh: '错误输入: 占空比应为 0 到 100 的百分数,如 25、12.5 或 50%',
  en: 'Bad input: A duty is a percentage from 0 to 100, such as 25, 12.5 or 50%'
};

function isPeriod(unit) {
  return ['s', 'ms', 'us'].includes(unit);
}

// kalvo-cli --mcu PART|--board BOARD --timer N|any --output toggle|--pwm
// fast|phase [--duty D | --pulse T [--pulse-range A:B]] [--channel C]
// [--pin P] [--pll] --period=..|--freq=.. [--lang en] CLOCK
function waveCliArguments(inputs) {
  const args = inputs.board ? ['--board', inputs.board] : ['--mcu', inputs.part];
  args.push('--timer', inputs.timer);
  if (inputs.mode === 'toggle') {
    args.push('--output', 'toggle');
  } else if (inputs.pulse) {
    args.push('--pwm', inputs.mode, '--pulse', inputs.pulse);
    if (inputs.pulseRange) args.push('--pulse-range', inputs.pulseRange);
  } else {
    args.push('--pwm', inputs.mode, '--duty', inputs.duty);
  }
  if (inputs.channel) args.push('--channel', inputs.channel);
  if (inputs.pin) args.push('--pin', inputs.pin);
  if (inputs.pll) args.push('--pll');
  args.push((isPeriod(inputs.unit) ? '--period=' : '--freq=') + inputs.number + inputs.unit);
  if (inputs.language === 'en') args.push('--lang', 'en');
  args.push(inputs.clock);
  return args;
}

function runCli(args) {
  const result = spawnSync(CLI, args, { encoding: 'utf8' });
  if (result.error) throw result.error;
  return result;
}

// kalvo-cli words the message for a PLL no timer asked for counts itself,
// naming --pll; the page shows the core's words, which name no option.
const OWN_CLOCK_MISSING = {
  zh: ['此器件上没有能以PLL为时钟的定时器(--pll只用于ATtiny25/45/85的定时器1)!',
    '此器件上没有能以PLL为时钟的定时器(只有ATtiny25/45/85的定时器1能)!'],
  en: ['No timer asked for counts the PLL\'s clock on this part (--pll is for Timer1 of the ' +
    'ATtiny25/45/85)!',
  'No timer asked for counts the PLL\'s clock on this part (only Timer1 of the ATtiny25/45/85 ' +
    'does)!']
};

function inPageWords(message, language) {
  const [cli, page] = OWN_CLOCK_MISSING[language];
  return message.endsWith(': ' + cli) ? message.slice(0, -cli.length) + page : message;
}

// {code, message, command}: kalvo-cli's fragment, or its message as
// "CAPTION: TEXT", or the page's words for what kalvo-cli refuses to read.
function expectedWave(inputs) {
  const args = waveCliArguments(inputs);
  const command = 'kalvo-cli ' + args.join(' ');
  const cli = runCli(args);
  if (cli.status === 0) return { code: cli.stdout, message: '', command: command };
  if (cli.status === 1) {
    return { code: '', message: inPageWords(cli.stderr.replace(/\n$/, ''), inputs.language),
      command: command };
  }
  if (cli.status === 2 && cli.stderr.startsWith('kalvo-cli: --duty "')) {
    return { code: '', message: BAD_DUTY[inputs.language], command: command };
  }
  if (cli.status === 2 && cli.stderr.startsWith('kalvo-cli: CLOCK "')) {
    return { code: '', message: BAD_CLOCK[inputs.language], command: command };
  }
  const option = isPeriod(inputs.unit) ? '--period' : '--freq';
  if (cli.status === 2 && cli.stderr.startsWith('kalvo-cli: ' + option + ' "')) {
    return { code: '', message: BAD_TARGET[inputs.language][isPeriod(inputs.unit) ? 'period' : 'frequency'],
      command: command };
  }
  throw new Error(command + ' exited ' + cli.status + ': ' + cli.stderr);
}

// kalvo-cli --json for the inputs, parsed.
function cliWaveJson(inputs) {
  const cli = runCli(waveCliArguments(inputs).concat(['--json']));
  if (cli.status !== 0) throw new Error('kalvo-cli --json exited ' + cli.status + ': ' + cli.stderr);
  return JSON.parse(cli.stdout);
}

// The link's query, written from kalvo-cli's option names as the page
// documents them, not by the page's own code.
function waveLinkQuery(inputs) {
  const query = new URLSearchParams();
  query.set('mcu', inputs.part);
  query.set('timer', inputs.timer);
  query.set('clock', inputs.clock);
  query.set(isPeriod(inputs.unit) ? 'period' : 'freq', inputs.number + inputs.unit);
  query.set('mode', inputs.mode);
  if (inputs.mode !== 'toggle' && inputs.pulse) {
    query.set('pulse', inputs.pulse);
    if (inputs.pulseRange) query.set('pulse-range', inputs.pulseRange);
  } else if (inputs.mode !== 'toggle') {
    query.set('duty', inputs.duty);
  }
  if (inputs.channel) query.set('channel', inputs.channel);
  if (inputs.pin) query.set('pin', inputs.pin);
  if (inputs.board) query.set('board', inputs.board);
  if (inputs.pll) query.set('pll', '1');
  if (inputs.language === 'en') query.set('lang', 'en');
  return '?' + query.toString();
}

// Sets each field as a user would, one input event each: the mode first,
// which shows the wave's fields, then the board, which brings its part;
// the pin, which hides the channel when one is chosen; the PLL box last,
// as `pll` asks, where the part shows it.
function fillWaveForm(page, inputs) {
  return page.evaluate(function (inputs) {
    function set(id, value) {
      const element = document.getElementById(id);
      if (element.disabled) throw new Error('#' + id + ' is disabled');
      element.value = value;
      if (element.value !== value) throw new Error('#' + id + ' has no ' + value);
      element.dispatchEvent(new Event('input', { bubbles: true }));
    }
    set('language', inputs.language);
    set('mode', inputs.mode);
    set('board', inputs.board);
    if (!inputs.board) set('part', inputs.part);
    set('timer', inputs.timer);
    set('clock', inputs.clock);
    set('target', inputs.number);
    set('unit', inputs.unit);
    if (inputs.mode !== 'toggle') {
      // A list of duties, a box for each output, the last keeping any beyond.
      const duties = inputs.duty.split(',');
      set('duty', duties[0]);
      set('duty-2', duties[1] || '');
      set('duty-3', duties.slice(2).join(','));
      set('pulse', inputs.pulse || '');
      set('pulse-range', inputs.pulseRange || '');
    }
    set('wave-pin', inputs.pin || '');
    if (!inputs.pin) set('channel', inputs.channel);
    // A hidden box asks nothing, ticked or not.
    const box = document.getElementById('pll');
    if (Boolean(inputs.pll) !== (box.checked && !box.disabled)) {
      if (box.disabled) throw new Error('#pll is disabled');
      box.checked = Boolean(inputs.pll);
      box.dispatchEvent(new Event('input', { bubbles: true }));
    }
  }, inputs);
}

// The wave's form as the page holds it now.
function waveFormValues(page) {
  return page.evaluate(function () {
    const value = function (id) { return document.getElementById(id).value; };
    return {
      mode: value('mode'), part: value('part'), board: value('board'), timer: value('timer'),
      clock: value('clock'), number: value('target'), unit: value('unit'), duty: value('duty'),
      channel: value('channel'), language: value('language')
    };
  });
}

// Each of `cases` asked of the page at `siteUrl`, by link and by form in
// turn, against kalvo-cli: a line for each whose #code or #message
// differs from it; none when the page agrees throughout.
async function waveMismatches(page, siteUrl, cases) {
  const failures = [];
  for (const [i, inputs] of cases.entries()) {
    const expected = expectedWave(inputs);
    const byLink = i % 2 === 0;
    if (byLink) {
      await openAnswered(page, siteUrl + waveLinkQuery(inputs));
    } else {
      await fillWaveForm(page, inputs);
    }
    const actual = await shown(page);
    if (actual.code !== expected.code || actual.message !== expected.message) {
      failures.push(inputs.why + (byLink ? ' (link)' : ' (form)') + ', ' + expected.command +
        '\n  page:     ' + JSON.stringify(actual) +
        '\n  expected: ' + JSON.stringify({ code: expected.code, message: expected.message }));
    }
  }
  return failures;
}

module.exports = {
  expectedWave, cliWaveJson, waveLinkQuery, fillWaveForm, waveFormValues, waveMismatches
};
