// The page's figures in headless Chromium (run by scripts/bench-web.sh):
// its weight, the time from navigation to the first answer (for a link
// with no question, whose answer index.html holds, and for links that ask
// another question, which the core must answer first), each keystroke's
// update, and the core's own time per answer in WebAssembly.
// Figures, not a test: a busy machine gives slow figures, never a failure.
// With BEFORE_SITE_DIR (the page of an earlier revision), its load figures
// are measured in the same run and printed beside.
// Usage: node page_bench.js SITE_DIR ANSWER_BENCH_JS [RUNS] [BEFORE_SITE_DIR]
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { pathToFileURL } = require('node:url');
const { launch } = require('../../tests/web/lib/browser');
const { serveFolder } = require('../../tests/web/lib/static_server');
const sevenBit = require('../../web/tools/seven_bit');

const [site, answerBench, runsText, beforeSite] = process.argv.slice(2);
const RUNS = Number(runsText || 21);
const KEYSTROKES = 200;
// Links that ask another question than the one whose answer index.html
// holds (README's examples): an interrupt and a wave.
const LINKED = [
  { name: 'interrupt link', query: '?mcu=ATmega328P&timer=2&clock=16000000&period=1ms' },
  { name: 'wave link',
    query: '?mcu=ATmega328P&timer=any&clock=16000000&freq=25kHz&mode=fast&duty=25' }
];

function median(values) {
  const sorted = values.slice().sort(function (a, b) { return a - b; });
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile95(values) {
  const sorted = values.slice().sort(function (a, b) { return a - b; });
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.95))];
}

function pageWeight(folder) {
  return fs.readdirSync(folder).reduce(function (sum, name) {
    return sum + fs.statSync(path.join(folder, name)).size;
  }, 0);
}

// The deflated bytes of the core that kalvo_core.js carries seven bits a
// character (web/tools/seven_bit.js), or before that in base64; null in
// a page that carries none.
function deflatedCore(script) {
  const packed = /KalvoCoreWasm = \{size: \d+, deflatedSize: (\d+), packed: "([^"]*)"/.exec(script);
  if (packed) return sevenBit.decode(packed[2], Number(packed[1]));
  const deflated = /KalvoCoreWasm = \{size: \d+, deflated: "([A-Za-z0-9+/=]+)"\}/.exec(script);
  return deflated ? Buffer.from(deflated[1], 'base64') : null;
}

// The code section of the WebAssembly that kalvo_core.js carries, deflated
// (KalvoCoreWasm) or, before, as a data: address: {bytes, largest}, its
// size and its largest function's body, what V8 compiles on the page's
// thread, whole, when the function is first called (a link's first
// answer waits for it).
function wasmCode(folder) {
  const script = fs.readFileSync(path.join(folder, 'kalvo_core.js'), 'utf8');
  const deflated = deflatedCore(script);
  const plain = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(script);
  if (!deflated && !plain) return { bytes: NaN, largest: NaN };
  const wasm = deflated ? zlib.inflateRawSync(deflated) : Buffer.from(plain[1], 'base64');
  function leb(at) {
    let value = 0;
    let shift = 0;
    for (;;) {
      const byte = wasm[at.i++];
      value += (byte & 0x7f) * 2 ** shift;
      shift += 7;
      if (byte < 0x80) return value;
    }
  }
  const at = { i: 8 };  // after the magic number and the version
  const code = { bytes: 0, largest: 0 };
  while (at.i < wasm.length) {
    const id = wasm[at.i++];
    const size = leb(at);
    const end = at.i + size;
    if (id === 10) {
      code.bytes += size;
      for (let count = leb(at); count > 0; --count) {
        const body = leb(at);
        code.largest = Math.max(code.largest, body);
        at.i += body;
      }
    }
    at.i = end;
  }
  return code;
}

// The one-line page, the page with no question and the page with each of
// LINKED, each served and opened from a file (each site of `sites`: this
// page and, given, an earlier one): RUNS loads each, taking turns load by
// load, so that a change in the machine's load falls on each alike. Gives
// {bare: {served, opened}, sites: [{questions: [{name, served, opened}],
// weight, code}]}, each of served and opened a list of {answer, paint}.
async function allLoads(browser, sites) {
  const bareFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvo-bare-page-'));
  fs.writeFileSync(path.join(bareFolder, 'index.html'), '<!doctype html><title>bare</title><p>bare\n');
  const servers = [];
  try {
    const bareServer = await serveFolder(bareFolder);
    servers.push(bareServer);
    const bare = { served: [], opened: [] };
    const turns = [
      { url: bareServer.url, measure: bareFirstPaint, times: bare.served },
      { url: pathToFileURL(path.join(bareFolder, 'index.html')).href, measure: bareFirstPaint,
        times: bare.opened }
    ];
    const figures = [];
    for (const folder of sites) {
      const server = await serveFolder(folder);
      servers.push(server);
      const file = pathToFileURL(path.join(folder, 'index.html')).href;
      const questions = [];
      for (const question of [{ name: 'no question', query: '' }].concat(LINKED)) {
        const figure = { name: question.name, served: [], opened: [] };
        turns.push({ url: server.url + question.query, measure: firstAnswer, times: figure.served });
        turns.push({ url: file + question.query, measure: firstAnswer, times: figure.opened });
        questions.push(figure);
      }
      figures.push({ questions: questions, weight: pageWeight(folder), code: wasmCode(folder) });
    }
    for (let i = 0; i < RUNS; ++i) {
      for (const turn of turns) turn.times.push(await navigation(browser, turn.url, turn.measure));
    }
    return { bare: bare, sites: figures };
  } finally {
    for (const server of servers) await server.close();
    fs.rmSync(bareFolder, { recursive: true, force: true });
  }
}

// Milliseconds from the start of navigation until the first answer is on
// the page: {answer, paint}, the page's "kalvo-first-answer" mark and the
// first contentful paint (which, on a page that shows nothing before its
// answer, is the answer's). Read in the page.
function firstAnswer() {
  const answer = performance.getEntriesByName('kalvo-first-answer')[0];
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  return answer && paint && { answer: answer.startTime, paint: paint.startTime };
}

// The same for the page of one line, to DOMContentLoaded and to its first
// contentful paint: what Chromium and the server take for any page here.
function bareFirstPaint() {
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  return paint && {
    answer: performance.getEntriesByType('navigation')[0].domContentLoadedEventStart,
    paint: paint.startTime
  };
}

// One load of `url` in a new page without cache, and what `measure` reads
// in the page once it gives something.
async function navigation(browser, url, measure) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  await page.goto(url);
  const time = await (await page.waitForFunction(measure)).jsonValue();
  await page.close();
  return time;
}

// Keystrokes into the clock box on the largest question the page asks
// (every timer of the ATmega2560), typing 14745600 over and over, so that
// the first digits give messages and the later ones the full table: the
// update alone (the page's "kalvo-update" measure) and with the style and
// layout it causes.
async function keystrokes(browser, url, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(url + '?mcu=ATmega2560&timer=any&clock=&period=2.5ms');
  await page.waitForFunction(function () { return document.body.classList.contains('ready'); });
  return page.evaluate(function (count) {
    const typed = '14745600';
    const clock = document.getElementById('clock');
    const update = [];
    const withLayout = [];
    for (let i = 0; i < count; ++i) {
      const start = performance.now();
      clock.value = typed.slice(0, 1 + i % typed.length);
      clock.dispatchEvent(new InputEvent('input', { bubbles: true, data: clock.value.slice(-1) }));
      document.body.getBoundingClientRect();
      withLayout.push(performance.now() - start);
      update.push(performance.getEntriesByName('kalvo-update')[0].duration);
    }
    return { update: update, withLayout: withLayout };
  }, KEYSTROKES);
}

async function coreTime(browser) {
  const page = await browser.newPage();
  await page.goto('about:blank');
  await page.addScriptTag({ content: fs.readFileSync(answerBench, 'utf8') });
  return page.evaluate(function () {
    const bench = window.KalvoBench();
    bench.ccall('kalvo_bench', 'string', ['number'], [200]);  // warm up
    return JSON.parse(bench.ccall('kalvo_bench', 'string', ['number'], [2000]));
  });
}

function row(name, value, goal) {
  console.log(name.padEnd(66) + value.padStart(20) + (goal ? '   goal ' + goal : ''));
}

function kib(bytes) {
  return (bytes / 1024).toFixed(1) + ' KiB';
}

function field(times, name) {
  return times.map(function (time) { return time[name]; });
}

// A row of the first answers' table: the mark and the first contentful
// paint, each with its ratio to the one-line page's.
function loadRow(name, where, times, bare) {
  const answer = median(field(times, 'answer'));
  const paint = median(field(times, 'paint'));
  const bareAnswer = median(field(bare, 'answer'));
  const barePaint = median(field(bare, 'paint'));
  console.log((name + ', ' + where).padEnd(46) +
    (answer.toFixed(1) + ' ms ' + (answer / bareAnswer).toFixed(2) + 'x').padStart(20) +
    (paint.toFixed(1) + ' ms ' + (paint / barePaint).toFixed(2) + 'x').padStart(20));
}

// Each question's first answer, served and then from a file, beside the
// one-line page's opened the same way (DOMContentLoaded, first contentful
// paint): the links' rows against the one without a question and the
// one-line page's, in one table.
function loadRows(label, page, bare) {
  row('page weight, uncompressed (all files)' + label, kib(page.weight), '<= 150 KB');
  row('WebAssembly code section' + label, page.code.bytes + ' B');
  row('WebAssembly code, largest function' + label, page.code.largest + ' B');
  console.log('# first answer, median' + label + ' (goal <= 1.5x)'.padEnd(24) +
    'mark'.padStart(20) + 'first paint'.padStart(20));
  for (const [where, way] of [['127.0.0.1', 'served'], ['file://', 'opened']]) {
    loadRow('one-line page', where, bare[way], bare[way]);
    for (const question of page.questions) loadRow(question.name, where, question[way], bare[way]);
  }
  const served = field(page.questions[0].served, 'answer');
  row('first answer, no question, 127.0.0.1, slowest mark' + label,
    Math.max(...served).toFixed(1) + ' ms');
}

(async function () {
  const browser = await launch();
  const server = await serveFolder(site);
  try {
    const loaded = await allLoads(browser, beforeSite ? [site, beforeSite] : [site]);
    const bare = loaded.bare;
    const typed = await keystrokes(browser, server.url, { width: 1280, height: 900 });
    // Tall enough that the picture and the table are on screen too.
    const tall = await keystrokes(browser, server.url, { width: 1280, height: 2400 });
    const core = await coreTime(browser);
    const version = await browser.version();
    console.log('# ' + version + ', ' + RUNS + ' loads each, ' + KEYSTROKES +
      ' keystrokes in a 1280x900 window');
    console.log('# first answer: "mark" is the page\'s kalvo-first-answer mark, beside the one-line ' +
      'page\'s DOMContentLoaded; "first paint" its first contentful paint, beside the one-line ' +
      'page\'s; each opened the same way');
    loadRows('', loaded.sites[0], bare);
    if (beforeSite) {
      console.log('# before: ' + beforeSite);
      loadRows(', before', loaded.sites[1], bare);
    }
    row('keystroke: update (core + DOM), median', median(typed.update).toFixed(2) + ' ms', '< 16 ms');
    row('keystroke: update (core + DOM), 95th percentile', percentile95(typed.update).toFixed(2) + ' ms');
    row('keystroke: update with style and layout, median', median(typed.withLayout).toFixed(2) + ' ms');
    row('keystroke: update with style and layout, 95th percentile',
      percentile95(typed.withLayout).toFixed(2) + ' ms', '< 16 ms');
    row('the same, whole page on screen (1280x2400), median',
      median(tall.withLayout).toFixed(2) + ' ms');
    row('the same, whole page on screen (1280x2400), 95th percentile',
      percentile95(tall.withLayout).toFixed(2) + ' ms', '< 16 ms');
    row('AnswerTimer in wasm, per call (mix of 6)', (core.answerNs / 1000).toFixed(1) + ' us');
    row('AnswerTimer + JSON for the page, per call', (core.pageJsonNs / 1000).toFixed(1) + ' us');
  } finally {
    await browser.close();
    await server.close();
  }
})();
