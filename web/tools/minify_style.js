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
  return text;
}

module.exports = { minifyStyle };
