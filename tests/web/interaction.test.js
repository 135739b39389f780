// Using the page as a person does, over a plain static server: typing,
// Copy, Download, links in and out, bad links, the keyboard alone. Every
// answer is checked against kalvo-cli; no console or page errors allowed.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const assert = require('node:assert/strict');
const { openPage, openAnswered, shown } = require('./lib/browser');
const { servedSite } = require('./lib/served_site');
const { expectedShown, BAD_TARGET } = require('./lib/expected');
const { formValues } = require('./lib/page_inputs');

const SITE = process.env.KALVO_WEB_SITE;
// The page with no query: its defaults.
const DEFAULTS = {
  part: 'ATmega8', timer: '1', clock: '16000000', number: '1', unit: 'ms', postscale: false,
  language: 'zh'
};

const site = servedSite(test, SITE);
let problems;

test.beforeEach(function () {
  problems = [];
});

test.afterEach(function () {
  assert.deepEqual(problems, [], 'console or page errors');
});

function wanted(inputs) {
  const expected = expectedShown(inputs);
  return { code: expected.code, message: expected.message };
}

async function replaceText(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

test('typing answers at each keystroke, without a button', async function () {
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  assert.deepEqual(await shown(page), wanted(DEFAULTS));

  const rows = [
    { field: '#clock', typed: '8', inputs: { ...DEFAULTS, clock: '8' } },
    { field: '#clock', typed: '8000000', inputs: { ...DEFAULTS, clock: '8000000' } },
    { field: '#target', typed: '2.5', inputs: { ...DEFAULTS, clock: '8000000', number: '2.5' } },
    { field: '#target', typed: '2.5x', inputs: { ...DEFAULTS, clock: '8000000', number: '2.5x' } },
    { field: '#target', typed: '-3', inputs: { ...DEFAULTS, clock: '8000000', number: '-3' } }
  ];
  for (const row of rows) {
    await replaceText(page, row.field, row.typed);
    assert.deepEqual(await shown(page), wanted(row.inputs), row.field + ' ' + row.typed);
  }
  await page.select('#unit', 'kHz');
  await replaceText(page, '#target', '38');
  assert.deepEqual(await shown(page),
    wanted({ ...DEFAULTS, clock: '8000000', number: '38', unit: 'kHz' }));
});

test('a number typed with a unit prefix of its own is refused, not read with another unit', async function () {
  // "5m" beside s would read as 5ms were the two just joined.
  const rows = [
    { typed: '5m', unit: 's', message: BAD_TARGET.zh.period },
    { typed: '1u', unit: 's', message: BAD_TARGET.zh.period },
    { typed: '38k', unit: 'Hz', message: BAD_TARGET.zh.frequency },
    { typed: '2M', unit: 'Hz', message: BAD_TARGET.zh.frequency }
  ];
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  for (const row of rows) {
    await page.select('#unit', row.unit);
    await replaceText(page, '#target', row.typed);
    assert.deepEqual(await shown(page), { code: '', message: row.message }, row.typed + row.unit);
  }
});

test('an error too small for a double still draws the picture without a fault', async function () {
  // 1 MHz, 1.0000000001 kHz: 0.0001 ppm, not exact, yet the wanted and
  // achieved periods are the same double; afterEach finds no console error.
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url +
    '?mcu=atmega128a&timer=2&clock=1000000&freq=1.0000000001kHz&lang=en');
  assert.match((await shown(page)).code, /relative error: 0\.000100ppm/);
  assert.equal(await page.$$eval('#picture svg', function (svgs) { return svgs.length; }), 1);
});

test('Copy puts the fragment on the clipboard', async function () {
  const page = await openPage(site.browser, problems);
  await site.browser.defaultBrowserContext().overridePermissions(site.server.url,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const inputs = { ...DEFAULTS, part: 'ATmega328P', timer: '2', number: '10', unit: 's', postscale: true };
  await openAnswered(page, site.server.url + '?mcu=ATmega328P&timer=2&clock=16000000&period=10s&postscale=1');
  await page.evaluate(function () { navigator.clipboard.writeText('before'); });
  await page.click('#copy');
  await page.waitForFunction(function () {
    return document.getElementById('copy-status').textContent !== '';
  });
  const copied = await page.evaluate(function () { return navigator.clipboard.readText(); });
  assert.equal(copied, wanted(inputs).code);
  assert.equal(await page.$eval('#copy-status', function (e) { return e.textContent; }), '已复制');
});

test('Download gives a .c file holding the fragment', { timeout: 30000 }, async function () {
  const page = await openPage(site.browser, problems);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvo-download-'));
  // Chromium writes into NAME.crdownload and renames it at the end, so the
  // file is only whole once the browser reports the download completed.
  const session = await site.browser.target().createCDPSession();
  try {
    await session.send('Browser.setDownloadBehavior',
      { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
    const finished = new Promise(function (resolve) {
      session.on('Browser.downloadProgress', function (event) {
        if (event.state !== 'inProgress') resolve(event.state);
      });
    });
    const inputs = { ...DEFAULTS, part: 'ATmega2560', timer: 'any', number: '38', unit: 'kHz',
      language: 'en' };
    await openAnswered(page, site.server.url + '?mcu=atmega2560&timer=any&clock=16000000&freq=38kHz&lang=en');
    await page.click('#download');
    assert.equal(await finished, 'completed');
    const file = path.join(folder, 'kalvo_atmega2560.c');
    assert.deepEqual(fs.readdirSync(folder), ['kalvo_atmega2560.c']);
    assert.equal(fs.readFileSync(file, 'utf8'), wanted(inputs).code);
  } finally {
    await session.detach();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('the address follows the inputs, and opening it gives the same inputs and answer', async function () {
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  await page.select('#part', 'ATmega2560');
  await page.select('#timer', '4');
  await replaceText(page, '#clock', '14745600');
  await page.select('#unit', 'kHz');
  await replaceText(page, '#target', '0.125');
  await page.click('#postscale');
  await page.select('#language', 'en');
  const inputs = { part: 'ATmega2560', timer: '4', clock: '14745600', number: '0.125',
    unit: 'kHz', postscale: true, language: 'en' };
  await page.waitForFunction(function () {
    return location.search.includes('lang=en') && location.search.includes('postscale=1');
  });
  const address = page.url();
  assert.deepEqual(await shown(page), wanted(inputs));

  const opened = await openPage(site.browser, problems);
  await openAnswered(opened, address);
  assert.deepEqual(await formValues(opened), inputs);
  assert.deepEqual(await shown(opened), wanted(inputs));
  assert.equal(await opened.evaluate(function () { return document.documentElement.lang; }), 'en');
});

test('a message\'s hints name the page\'s own controls, not kalvo-cli\'s options', async function (t) {
  const rows = [
    { name: 'a period a software count would reach', query: 'clock=16000000&period=10s&lang=en',
      inputs: { ...DEFAULTS, number: '10', unit: 's', language: 'en' },
      hint: 'Tick Software count to count interrupts in software and reach longer periods' },
    { name: 'interrupts too fast, in Chinese', query: 'mcu=ATmega328P&timer=2&clock=16000000&period=1us',
      inputs: { ...DEFAULTS, part: 'ATmega328P', timer: '2', number: '1', unit: 'us' },
      hint: '要在引脚上输出此频率,选方波:硬件翻转引脚,无需CPU' }
  ];
  const page = await openPage(site.browser, problems);
  for (const row of rows) {
    await t.test(row.name, async function () {
      await openAnswered(page, site.server.url + '?' + row.query);
      const seen = await shown(page);
      assert.deepEqual(seen, wanted(row.inputs));
      assert.ok(seen.message.split('\n').includes(row.hint), seen.message);
      assert.ok(!seen.message.includes('--'), seen.message);
    });
  }
});

test('a link with bad or unknown values answers in place', async function (t) {
  const rows = [
    { name: 'unknown part: the default part', query: 'mcu=atmega9999&timer=1&clock=16000000&period=1ms',
      inputs: { ...DEFAULTS } },
    // The ATtiny85's first timer is Timer1, which runs in avr8js.
    { name: 'a timer the part lacks: its first timer',
      query: 'mcu=attiny85&timer=2&clock=8000000&period=1ms',
      inputs: { ...DEFAULTS, part: 'ATtiny85', timer: '1', clock: '8000000' } },
    { name: 'clock with no digits', query: 'clock=abc&period=1ms',
      inputs: { ...DEFAULTS, clock: 'abc' } },
    { name: 'empty clock and target', query: 'clock=&period=',
      inputs: { ...DEFAULTS, clock: '', number: '' } },
    { name: 'decimal comma', query: 'clock=16000000&period=1,5ms',
      inputs: { ...DEFAULTS, number: '1,5' } },
    { name: 'unknown unit', query: 'clock=16000000&period=5min',
      inputs: { ...DEFAULTS, number: '5min' } },
    { name: 'negative frequency', query: 'clock=16000000&freq=-38kHz&lang=en',
      inputs: { ...DEFAULTS, number: '-38', unit: 'kHz', language: 'en' } },
    { name: 'zero period', query: 'clock=16000000&period=0s',
      inputs: { ...DEFAULTS, number: '0', unit: 's' } },
    { name: 'too large', query: 'clock=16000000&period=99999999999999999999s',
      inputs: { ...DEFAULTS, number: '99999999999999999999', unit: 's' } },
    { name: 'broken percent-encoding', query: 'clock=16000000&period=%E0%A4%',
      inputs: { ...DEFAULTS, number: '\uFFFD%' } },
    { name: 'micro sign', query: 'mcu=ATmega328P&timer=2&clock=16000000&period=250%C2%B5s',
      inputs: { ...DEFAULTS, part: 'ATmega328P', timer: '2', number: '250', unit: 'us' } },
    { name: 'unknown language and postscale word', query: 'clock=16000000&period=10s&lang=fr&postscale=yes',
      inputs: { ...DEFAULTS, number: '10', unit: 's' } }
  ];
  const page = await openPage(site.browser, problems);
  for (const row of rows) {
    await t.test(row.name, async function () {
      await openAnswered(page, site.server.url + '?' + row.query);
      assert.deepEqual(await shown(page), wanted(row.inputs));
      assert.deepEqual(await formValues(page), row.inputs);
    });
  }
});

test('the keyboard alone reaches every control and changes the answer', async function () {
  const page = await openPage(site.browser, problems);
  await openAnswered(page, site.server.url);
  const controls = await page.evaluate(function () {
    return Array.from(document.querySelectorAll('input, select, button, a[href], textarea'))
      .filter(function (e) { return !e.disabled; })
      .map(function (e) { return e.id; });
  });
  const reached = [];
  for (let i = 0; i < controls.length; ++i) {
    await page.keyboard.press('Tab');
    reached.push(await page.evaluate(function () { return document.activeElement.id; }));
  }
  assert.deepEqual(reached, controls);

  // Back to the clock box, type over it, then tick the software count.
  for (let i = reached.indexOf('clock'); i < reached.length - 1; ++i) {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
  }
  assert.equal(await page.evaluate(function () { return document.activeElement.id; }), 'clock');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type('1000000');
  for (let i = reached.indexOf('clock'); i < reached.indexOf('postscale'); ++i) {
    await page.keyboard.press('Tab');
  }
  await page.keyboard.press('Space');
  assert.deepEqual(await shown(page), wanted({ ...DEFAULTS, clock: '1000000', postscale: true }));
});
