// Makes the page's scripts and style sheet smaller for shipping, with the
// same meaning: the browser has no use for their comments, indentation and
// long local names, which live on in web/page/ and Emscripten's sources,
// where they are read. The same text gives the same bytes, build after
// build.
'use strict';

// Debian's terser (node-terser).
const { minify } = require('terser');

// The script `source`, minified; rejects on a syntax error. Names at a
// script's top level and every property keep theirs, since the scripts
// reach one another through window.Kalvo and the loader's imports go by
// their quoted names.
async function minifyScript(source) {
  const result = await minify(source, {
    ecma: 2020,
    compress: { passes: 2 },
    mangle: true,
    format: { comments: false },
  });
  return result.code;
}

// The style sheet `source` without its comments, indentation and line
// breaks: a line break after "{", "}", ";" or "," goes, any other becomes
// one space, so "a,\n  b {" is "a,b {" and a value that goes on over two
// lines keeps its space. Quoted texts stay as they are, a "/*" in them
// too. Throws on a comment left open.
function minifyStyle(source) {
  const bare = source.replace(/("[^"\n]*"|'[^'\n]*')|\/\*[\s\S]*?\*\//g,
                              function (all, quoted) { return quoted || ''; });
  if (/\/\*/.test(bare.replace(/"[^"\n]*"|'[^'\n]*'/g, ''))) {
    throw new Error('minify: the style sheet leaves a comment open');
  }
  const lines = bare.split('\n').map(function (line) { return line.trim(); })
      .filter(function (line) { return line !== ''; });
  let text = '';
  for (const line of lines) {
    if (text !== '' && !/[{};,]$/.test(text)) text += ' ';
    text += line;
  }
  return text;
}

module.exports = { minifyScript, minifyStyle };
