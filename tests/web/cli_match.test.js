// The page answers as kalvo-cli does: for a seeded mix of a few hundred
// inputs, #code holds exactly what kalvo-cli prints and #message exactly its
// "CAPTION: TEXT", half of them given as a link, half typed into the form.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { openPage, openAnswered, shown } = require('./lib/browser');
const { servedSite } = require('./lib/served_site');
const { cliParts } = require('./lib/cli');
const { expectedShown } = require('./lib/expected');
const { pageCases, timerClockCases } = require('./lib/cases');
const { linkQuery, fillForm } = require('./lib/page_inputs');

const SITE = process.env.KALVO_WEB_SITE;
const SEED = Number(process.env.KALVO_WEB_SEED || Date.now() % 1000000);
const COUNT = 300;
const CLOCK_COUNT = 52;

const site = servedSite(test, SITE);

test('the page offers every part kalvo-cli knows, each with its timers, its periodic clocks and "any"', async function () {
  const problems = [];
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  const offered = await page.evaluate(function () {
    const part = document.getElementById('part');
    return Array.from(part.options, function (option) {
      part.value = option.value;
      part.dispatchEvent(new Event('input', { bubbles: true }));
      const timers = Array.from(document.getElementById('timer').options, function (o) {
        return o.value;
      });
      return { name: option.value.toLowerCase(), timers: timers };
    });
  });
  const expected = cliParts().map(function (part) {
    return { name: part.name, timers: part.timers.concat(['any']) };
  });
  assert.deepEqual(offered, expected);
  assert.deepEqual(problems, []);
});

// Each input given by a link (even) or typed into the form (odd); the
// failures, each naming its case and kalvo-cli's command, and the number
// of messages among the answers.
async function compareWithCli(page, cases) {
  const failures = [];
  let messages = 0;
  for (const [i, inputs] of cases.entries()) {
    const expected = expectedShown(inputs);
    const byLink = i % 2 === 0;
    if (byLink) {
      await openAnswered(page, site.server.url + linkQuery(inputs));
    } else {
      await fillForm(page, inputs);
    }
    const actual = await shown(page);
    if (actual.code !== expected.code || actual.message !== expected.message) {
      failures.push('case ' + i + (byLink ? ' (link ' + linkQuery(inputs) + ')' : ' (form)') +
        ', ' + expected.command + '\n  page:     ' + JSON.stringify(actual) +
        '\n  expected: ' + JSON.stringify({ code: expected.code, message: expected.message }));
    }
    if (expected.message) ++messages;
  }
  return { failures: failures, messages: messages };
}

test('#code and #message equal kalvo-cli for ' + COUNT + ' inputs (seed ' + SEED + ')', async function (t) {
  t.diagnostic('KALVO_WEB_SEED=' + SEED + ' repeats these inputs');
  const cases = pageCases(cliParts(), COUNT, SEED);
  const problems = [];
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  const { failures, messages } = await compareWithCli(page, cases);
  t.diagnostic((COUNT - messages) + ' fragments, ' + messages + ' messages');
  assert.deepEqual(failures, []);
  assert.deepEqual(problems, []);
});

test('the timer clock select asks what --timer-clock does, for ' + CLOCK_COUNT +
     ' inputs (seed ' + SEED + ')', async function (t) {
  const cases = timerClockCases(CLOCK_COUNT, SEED);
  const problems = [];
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  const { failures, messages } = await compareWithCli(page, cases);
  t.diagnostic((CLOCK_COUNT - messages) + ' fragments, ' + messages + ' messages');
  assert.deepEqual(failures, []);
  assert.deepEqual(problems, []);
});
