// web/tools/minify_style.js: the style sheet as it ships, each rule worked by
// hand; the scripts' minifying is held by the page's own tests, which run
// the minified scripts.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { minifyStyle } = require('../../web/tools/minify_style');

test('the style sheet loses its comments and line breaks, not its meaning', function () {
  const rows = [
    { name: 'comments and indentation', source: '/* why */\nbody {\n  margin: 0;\n}\n',
      shipped: 'body{margin:0}' },
    { name: 'a selector list over lines', source: 'a,\n  b {\n  color: red;\n}',
      shipped: 'a,b{color:red}' },
    { name: 'a value going on over two lines keeps a space',
      source: 'p {\n  font: 12px\n    serif;\n}', shipped: 'p{font:12px serif}' },
    { name: 'a descendant selector over two lines',
      source: '.a\n.b {\n  top: 0;\n}', shipped: '.a .b{top:0}' },
    { name: 'a comment mark in quotes stays, as does a quote in a comment',
      source: "/* the page's */\na::after {\n  content: \"/* x */\";\n}",
      shipped: 'a::after{content:"/* x */"}' },
    { name: 'a comment inside a rule', source: 'i {\n  /* tall */\n  height: 1em;\n}',
      shipped: 'i{height:1em}' },
    { name: 'a quoted text keeps its spaces, around its commas and colons too',
      source: 'b::before {\n  content: "a , b ; c: d { }";\n}',
      shipped: 'b::before{content:"a , b ; c: d { }"}' },
    { name: 'spaces that part a combinator, a pseudo-class and the terms of calc() stay',
      source: '.a :hover,\n.b > .c {\n  width: calc(100% - 2px);\n  margin: 0 auto;\n}',
      shipped: '.a :hover,.b > .c{width:calc(100% - 2px);margin:0 auto}' },
    { name: 'rules inside a media query, and a custom property',
      source: '@media (max-width: 480px) {\n  :root {\n    --ink: #000;\n  }\n}',
      shipped: '@media (max-width:480px){:root{--ink:#000}}' },
  ];
  for (const row of rows) assert.equal(minifyStyle(row.source), row.shipped, row.name);
});

test('a comment left open is refused', function () {
  assert.throws(function () { minifyStyle('a {\n  top: 0; /* never closed\n}'); },
                /leaves a comment open/);
});
