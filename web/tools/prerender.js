// Writes the page's first answer into its index.html at build time, so
// that a browser shows it as soon as it has read the page, before any
// script runs: the page's own scripts, with the core the page carries, run
// here on a small DOM (mini_dom.js) as they would in a browser opening the
// page with no question in its address, and the document they leave is
// the new index.html. The question it answers, as the page writes it into
// its address, goes into <meta name="kalvo-prerendered">: page/start.js
// compares it with the address the page is opened with.
// The style sheet and start.js, all that the page needs before it shows
// the answer, are written into the page too, so that the browser has
// nothing else to ask for first; the content security policy allows these
// two texts by their SHA-256 and still nothing from outside the folder.
// Usage: node prerender.js SOURCE_INDEX_HTML PAGE_DIR SITE_DIR
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const zlib = require('node:zlib');
const { Document, Comment, Text } = require('./mini_dom');
const { minifyScript } = require('./minify_script');
const { minifyStyle } = require('./minify_style');

const [source, pageDir, site] = process.argv.slice(2);
const document = new Document(fs.readFileSync(source, 'utf8'));

global.window = global;
global.document = document;
global.Option = function (text, value) { return document.option(text, value); };
global.location = { search: '', href: 'file:///index.html' };
global.history = { replaceState: function () {} };
// Node.js before 20.12 (Debian 12's is 18) has no DecompressionStream for
// raw DEFLATE, which the page inflates its core with: zlib stands in.
if (!rawDeflateStreams()) {
  global.DecompressionStream = function () {
    const chunks = [];
    return new TransformStream({
      transform: function (chunk) { chunks.push(Buffer.from(chunk)); },
      flush: function (controller) {
        controller.enqueue(new Uint8Array(zlib.inflateRawSync(Buffer.concat(chunks))));
      }
    });
  };
}

function rawDeflateStreams() {
  try {
    return Boolean(new DecompressionStream('deflate-raw'));
  } catch (error) {
    return false;
  }
}

// Adds `source` to the policy's `directive`.
function allow(policy, directive, source) {
  const rule = new RegExp('(^|;\\s*)(' + directive + ' [^;]*)');
  if (!rule.test(policy)) throw new Error('prerender: the policy has no ' + directive);
  return policy.replace(rule, function (all, before, sources) {
    return before + sources + ' ' + source;
  });
}

function sha256(text) {
  return '\'sha256-' + crypto.createHash('sha256').update(text, 'utf8').digest('base64') + '\'';
}

function findElement(selector, attribute, value) {
  return document.querySelectorAll(selector).find(function (element) {
    return element.getAttribute(attribute) === value;
  });
}

// Writes `file` of the page into `element`'s place as an element `name`,
// minified by `shrink` (minify_script.js, minify_style.js), and gives the
// SHA-256 that allows it.
async function inline(element, name, file, shrink) {
  const text = await shrink(fs.readFileSync(path.join(pageDir, file), 'utf8'));
  const inlined = document.createElement(name);
  for (const [attribute, value] of element.attributes) {
    if (attribute !== 'src' && attribute !== 'href' && attribute !== 'rel') {
      inlined.setAttribute(attribute, value);
    }
  }
  inlined.textContent = text;
  element.replaceWith(inlined);
  return sha256(text);
}

// What the browser has no use for in the page it reads first: the
// comments of index.html, which stay in web/page/ where they are read
// (2.1 KB), and the indentation of its lines (0.7 KB): outside <pre>, and
// the <script> and <style> the page carries, a newline alone lays out as
// the newline and the spaces after it did.
// Nor the line breaks between the options of a select (or of the clock's
// suggestions) or the terms of a list, which lay out as nothing: without
// them, the end tags of the options and the descriptions can go too
// (mini_dom.js).
function shed(node) {
  const between = ['select', 'optgroup', 'datalist', 'dl'].includes(node.localName);
  for (const child of node.childNodes.slice()) {
    const blank = child instanceof Text && /^[ \t\n\r\f]*$/.test(child.data);
    if (child instanceof Comment || (between && blank)) {
      child.remove();
    } else if (child instanceof Text) {
      child.data = child.data.replace(/\n\s*/g, '\n');
    } else if (!['pre', 'textarea', 'script', 'style'].includes(child.localName)) {
      shed(child);
    }
  }
  // Two texts that a comment parted are one again: "\n\n" lays out as
  // "\n" did.
  const children = node.childNodes.slice();
  children.forEach(function (child, i) {
    const before = i > 0 ? children[i - 1] : null;
    if (child instanceof Text && before instanceof Text && before.parentNode === node) {
      child.data = (before.data + child.data).replace(/\n\s*/g, '\n');
      before.remove();
    }
  });
}

async function prerender() {
  // The scripts that page/start.js loads, in their order (start.js itself
  // reads the address in the browser: no part of the answer).
  const start = document.querySelector('script[data-then]');
  for (const name of start.dataset.then.split(' ')) {
    const file = path.join(site, name);
    vm.runInThisContext(fs.readFileSync(file, 'utf8'), { filename: file });
  }
  await window.Kalvo.started;
  if (!document.body.classList.contains('ready')) {
    throw new Error('prerender: the page did not answer: ' +
      document.getElementById('message').textContent);
  }
  // Ready means the core has taken over: in the browser, not yet.
  document.body.classList.remove('ready');

  const units = (await window.Kalvo.binding.load()).units;
  const meta = findElement('meta[name]', 'name', 'kalvo-prerendered');
  if (!meta) throw new Error('prerender: index.html has no <meta name="kalvo-prerendered">');
  meta.setAttribute('content', window.Kalvo.form.toQuery(window.Kalvo.form.read(), units));

  const policyMeta = findElement('meta[http-equiv]', 'http-equiv', 'Content-Security-Policy');
  let policy = policyMeta.getAttribute('content');
  const sheet = findElement('link[rel]', 'rel', 'stylesheet');
  policy = allow(policy, 'style-src',
                 await inline(sheet, 'style', sheet.getAttribute('href'), minifyStyle));
  policy = allow(policy, 'script-src',
                 await inline(start, 'script', start.getAttribute('src'), minifyScript));
  policyMeta.setAttribute('content', policy);
  shed(document);
  fs.writeFileSync(path.join(site, 'index.html'), document.html());
}

prerender().catch(function (error) {
  console.error(error);
  process.exit(1);
});
