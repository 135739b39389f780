// kalvo-cli, the reference the page must agree with: the same question on
// its command line, and what it prints.
'use strict';

const { spawnSync } = require('node:child_process');

const CLI = process.env.KALVO_CLI;

// The command line for the page's inputs (a named timer and a target with
// a unit, as the page always has): kalvo-cli --mcu PART --timer N|any
// --period=VALUEUNIT|--freq=VALUEUNIT [--postscale] [--timer-clock NAME]
// [--lang en] CLOCK
function cliArguments(inputs) {
  const period = ['s', 'ms', 'us'].includes(inputs.unit);
  const args = ['--mcu', inputs.part, '--timer', inputs.timer,
    (period ? '--period=' : '--freq=') + inputs.number + inputs.unit];
  if (inputs.postscale) args.push('--postscale');
  if (inputs.timerClock) args.push('--timer-clock', inputs.timerClock);
  if (inputs.language === 'en') args.push('--lang', 'en');
  args.push(inputs.clock);
  return args;
}

// {status, stdout, stderr} of kalvo-cli for the inputs.
function runCli(inputs) {
  const result = spawnSync(CLI, cliArguments(inputs), { encoding: 'utf8' });
  if (result.error) throw result.error;
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

// Every part kalvo-cli knows, with every timer it offers, those no simulator
// runs and the periodic clocks included: [{name, timers: ['1', '2', '0',
// 'wdt']}], from --list-timers.
function cliParts() {
  const result = spawnSync(CLI, ['--list-timers'], { encoding: 'utf8' });
  if (result.status !== 0) throw new Error('kalvo-cli --list-timers failed: ' + result.stderr);
  const parts = [];
  for (const line of result.stdout.trim().split('\n')) {
    const [name, timer] = line.split(' ');
    if (parts.length === 0 || parts[parts.length - 1].name !== name) {
      parts.push({ name: name, timers: [] });
    }
    parts[parts.length - 1].timers.push(timer);
  }
  return parts;
}

module.exports = { CLI, cliArguments, runCli, cliParts };
