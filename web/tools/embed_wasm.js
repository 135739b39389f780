// Makes the page's kalvo_core.js: the core's WebAssembly (a module that
// stands alone, which page/binding.js loads itself) deflated (raw DEFLATE), seven bits a character
// (seven_bit.js), with the unpacker in WebAssembly (seven_bit.wat), as
//   KalvoCoreWasm = {size: <bytes inflated>, deflatedSize: <bytes deflated>,
//     packed: "<seven-bit text>", unpacker: "<the unpacker's wasm in base64>"};
// and then the page's own scripts, in the order they run.
// A page opened from a file can fetch nothing, so the bytes travel inside
// the script. They are deflated by zopfli, whose search for the shortest
// DEFLATE stream takes 4.6 KB (a fifteenth) more off than zlib's level 9
// and still inflates with the browser's DecompressionStream
// (page/binding.js), once their data is one segment (wasm_data.js), which
// deflates 4.5 KB smaller.
// One file rather than one a script: a link that asks another question
// than the page holds waits for every script before its first answer, and
// ten requests kept it waiting 4 ms longer than one. Its first line asks
// V8 to compile every function while the file is read, off the page's
// thread (its explicit compile hints), rather than each on the page's
// thread when first called: most of them are, before a link's first
// answer (1 ms of it).
// Usage: node embed_wasm.js ZOPFLI WASM_AS WASM OUTPUT_JS [PAGE_SCRIPT...]
'use strict';

const childProcess = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { minifyScript } = require('./minify_script');
const { joinDataSegments } = require('./wasm_data');
const sevenBit = require('./seven_bit');

const [zopfli, wasmAs, wasmFile, output, ...pageScripts] = process.argv.slice(2);

async function embed() {
  // zopfli reads a file: the joined module is written beside the one
  // Emscripten made, in the build's folder.
  const wasm = joinDataSegments(fs.readFileSync(wasmFile));
  const joinedFile = path.join(path.dirname(wasmFile), 'kalvo_core_joined.wasm');
  fs.writeFileSync(joinedFile, wasm);
  const deflated = childProcess.execFileSync(zopfli, ['--deflate', '-c', joinedFile],
                                             { maxBuffer: 64 * wasm.length });
  // The page's scripts ship minified (names shortened, comments and
  // spaces left out), which the browser has no use for: the page weighs
  // 16 KB less. Their comments live in web/page/, where they are read.
  const parts = [
    '//# allFunctionsCalledOnLoad\n' +
      'var KalvoCoreWasm = {size: ' + wasm.length + ', deflatedSize: ' + deflated.length +
      ', packed: "' + sevenBit.encode(deflated) + '", unpacker: "' +
      sevenBit.unpackerWasm(wasmAs).toString('base64') + '"};'
  ];
  for (const script of pageScripts) {
    parts.push('// ' + path.basename(script) + '\n' +
               await minifyScript(fs.readFileSync(script, 'utf8'), /*arrows=*/true));
  }
  fs.writeFileSync(output, parts.join('\n') + '\n');
}

embed().catch(function (error) {
  console.error(error);
  process.exit(1);
});
