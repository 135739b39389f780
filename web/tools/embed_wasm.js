// Makes the page's kalvo_core.js: Emscripten's loader, the core's
// WebAssembly deflated (raw DEFLATE) in base64, as
//   KalvoCoreWasm = {size: <bytes inflated>, deflated: "<base64>"};
// and then the page's own scripts, in the order they run.
// A page opened from a file can fetch nothing, so the bytes travel inside
// the script; deflated they weigh about half of the plain base64. The page
// inflates them with the browser's DecompressionStream (page/binding.js).
// One file rather than one a script: a link that asks another question
// than the page holds waits for every script before its first answer, and
// ten requests kept it waiting 4 ms longer than one. Its first line asks
// V8 to compile every function while the file is read, off the page's
// thread (its explicit compile hints), rather than each on the page's
// thread when first called: most of them are, before a link's first
// answer (1 ms of it).
// Usage: node embed_wasm.js LOADER_JS WASM OUTPUT_JS [PAGE_SCRIPT...]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const [loader, wasmFile, output, ...pageScripts] = process.argv.slice(2);
const wasm = fs.readFileSync(wasmFile);
const deflated = zlib.deflateRawSync(wasm, { level: 9, memLevel: 9 });
const parts = [
  '//# allFunctionsCalledOnLoad\n' +
  fs.readFileSync(loader, 'utf8').trimEnd() + '\n' +
    '// The core\'s WebAssembly, deflated (page/binding.js inflates it).\n' +
    'var KalvoCoreWasm = {size: ' + wasm.length + ', deflated: "' +
    deflated.toString('base64') + '"};\n'
];
// The page's scripts ship without the lines that only comment and without
// their indentation, which the browser has no use for: the page weighs a
// tenth less. Their comments live in web/page/, where they are read; the
// scripts hold no string that spans lines, so no line's start is text.
function shipped(source) {
  return source.split('\n')
      .map(function (line) { return line.trim(); })
      .filter(function (line) { return line !== '' && !line.startsWith('//'); })
      .join('\n');
}
for (const script of pageScripts) {
  parts.push('// ' + path.basename(script) + '\n' + shipped(fs.readFileSync(script, 'utf8')) + '\n');
}
fs.writeFileSync(output, parts.join('\n'));
