// Makes one of the page's scripts smaller for shipping, with the same
// meaning: the browser has no use for its comments, indentation and long
// local names, which live on in web/page/ and Emscripten's sources, where
// they are read. The same text gives the same bytes, build after build.
'use strict';

// Debian's terser (node-terser).
const { minify } = require('terser');

// The script `source`, minified; rejects on a syntax error. Names at a
// script's top level and every property keep theirs, since the scripts
// reach one another through window.Kalvo and the loader's imports go by
// their quoted names. `arrows`, for the page's own scripts, which call no
// function of theirs with `new` and read no `this` or `arguments`: each
// `function () {...}` written as an arrow, 1.4 KB less of them. Three
// passes of compressing rather than two find 0.4 KB more to fold; a
// fourth, next to nothing.
async function minifyScript(source, arrows = false) {
  const result = await minify(source, {
    ecma: 2020,
    compress: { passes: 3, unsafe_arrows: arrows },
    mangle: true,
    // The parentheses terser puts around a function passed as an argument
    // ask V8 to compile it at once; kalvo_core.js, which carries the
    // page's scripts, asks that of every function in its first line
    // (embed_wasm.js), so they go there (86 bytes).
    format: { comments: false, wrap_func_args: !arrows },
  });
  return result.code;
}

module.exports = { minifyScript };
