// The page answers as kalvo-cli does: for a seeded mix of a few hundred
// inputs, #code holds exactly what kalvo-cli prints and #message exactly its
// "CAPTION: TEXT", half of them given as a link, half typed into the form.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { openPage, openAnswered, shown } = require('./lib/browser');
const { servedSite } = require('./lib/served_site');
const { pageParts } = require('./lib/cli');
const { expectedShown } = require('./lib/expected');
const { pageCases } = require('./lib/cases');
const { linkQuery, fillForm } = require('./lib/page_inputs');

const SITE = process.env.KALVO_WEB_SITE;
const SEED = Number(process.env.KALVO_WEB_SEED || Date.now() % 1000000);
const COUNT = 300;

const site = servedSite(test, SITE);

test('the page offers every part kalvo-cli knows, each with its timers and "any"', async function () {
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
  const expected = pageParts().map(function (part) {
    return { name: part.name, timers: part.timers.concat(['any']) };
  });
  assert.deepEqual(offered, expected);
  assert.deepEqual(problems, []);
});

test('#code and #message equal kalvo-cli for ' + COUNT + ' inputs (seed ' + SEED + ')', async function (t) {
  t.diagnostic('KALVO_WEB_SEED=' + SEED + ' repeats these inputs');
  const cases = pageCases(pageParts(), COUNT, SEED);
  const problems = [];
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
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
  t.diagnostic((COUNT - messages) + ' fragments, ' + messages + ' messages');
  assert.deepEqual(failures, []);
  assert.deepEqual(problems, []);
});
