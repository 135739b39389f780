// What the two pictures draw with: SVG elements with attributes, labels in
// the page's text colour, and a rough width of a label.
(function (Kalvo) {
  'use strict';

  const SVG = 'http://www.w3.org/2000/svg';
  const TEXT = '#1d2329';

  function add(parent, name, attributes, text) {
    const element = document.createElementNS(SVG, name);
    for (const key in attributes) element.setAttribute(key, attributes[key]);
    if (text !== undefined) element.textContent = text;
    parent.append(element);
    return element;
  }

  function label(parent, x, y, text, anchor, color, size) {
    return add(parent, 'text', {
      x: x, y: y, 'text-anchor': anchor || 'start', fill: color || TEXT,
      'font-size': size || 13
    }, text);
  }

  // A rough width of a text at 13 units: CJK characters are square.
  function textWidth(text) {
    let width = 0;
    for (const c of text) width += c.charCodeAt(0) > 0x2E80 ? 13 : 7.4;
    return width;
  }

  Kalvo.svg = { add: add, label: label, textWidth: textWidth, TEXT: TEXT };
})(window.Kalvo = window.Kalvo || {});
