// The page opened from disk (file://), as from an unpacked release: the
// core loads, answers as kalvo-cli does, follows typing and keeps the link.
'use strict';

const path = require('node:path');
const { pathToFileURL } = require('node:url');
const test = require('node:test');
const assert = require('node:assert/strict');
const { launch, openPage, openAnswered, shown } = require('./lib/browser');
const { expectedShown } = require('./lib/expected');
const { formValues } = require('./lib/page_inputs');

const PAGE = pathToFileURL(path.join(process.env.KALVO_WEB_SITE, 'index.html')).href;

function wanted(inputs) {
  const expected = expectedShown(inputs);
  return { code: expected.code, message: expected.message };
}

test('opened from a file, the page answers, follows typing and keeps its link', async function () {
  const browser = await launch();
  try {
    const problems = [];
    const page = await openPage(browser, problems);
    const inputs = { part: 'ATmega328P', timer: 'any', clock: '16000000', number: '10', unit: 's',
      postscale: true, language: 'en' };
    await openAnswered(page,
      PAGE + '?mcu=ATmega328P&timer=any&clock=16000000&period=10s&postscale=1&lang=en');
    assert.deepEqual(await shown(page), wanted(inputs));

    await page.click('#clock', { clickCount: 3 });
    await page.keyboard.type('11059200');
    const typed = { ...inputs, clock: '11059200' };
    assert.deepEqual(await shown(page), wanted(typed));
    await page.waitForFunction(function () { return location.search.includes('clock=11059200'); });

    const opened = await openPage(browser, problems);
    await openAnswered(opened, page.url());
    assert.ok(opened.url().startsWith('file://'));
    assert.deepEqual(await formValues(opened), typed);
    assert.deepEqual(await shown(opened), wanted(typed));
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});
