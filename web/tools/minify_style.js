// Makes the page's style sheet smaller for shipping, with the same
// meaning: the browser has no use for its comments and line breaks, which
// live on in web/page/style.css, where they are read.
'use strict';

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
  return tighten(text);
}

// `text` without the spaces around "{", "}", ";" and ",", after ":", and
// the ";" before a "}", which the style sheet's grammar does without
// (a custom property's value loses its leading space, which the browser
// drops too); quoted texts stay as they are. Spaces elsewhere stay: in a
// selector they are a combinator, in calc() they part "+" and "-".
function tighten(text) {
  return text.split(/("[^"\n]*"|'[^'\n]*')/).map(function (piece, i) {
    if (i % 2 === 1) return piece;
    return piece.replace(/\s*([{};,])\s*/g, '$1').replace(/:\s+/g, ':').replace(/;}/g, '}');
  }).join('');
}

module.exports = { minifyStyle };
