// A small DOM for the page's own scripts to run on in Node.js at build
// time (tools/prerender.js): it parses the page's index.html, offers what
// the scripts call (elements, text, classes, selects and their options,
// tables, simple selectors) and writes the document back as HTML, with the
// state the scripts set (values, selections, hidden, disabled, checked) as
// the attributes a browser reads it from when it opens the page.
// Only what web/page uses is here: a script that wants more fails loudly.
'use strict';

const VOID = new Set(['area', 'base', 'br', 'col', 'embed', 'hr', 'img', 'input', 'link', 'meta',
  'source', 'track', 'wbr']);
const SVG = 'http://www.w3.org/2000/svg';

// The end tags HTML lets a page leave out, by the elements that may come
// next in their place (an empty list: only where nothing follows within
// the parent), and whether they may also be the parent's last: the
// parser closes such an element there itself, to the same document. The
// page's selects, table and figures are most of its end tags (2 KB).
const OPTIONAL_END = new Map([
  ['option', { before: ['option', 'optgroup'], last: true }],
  ['optgroup', { before: ['optgroup'], last: true }],
  ['tr', { before: ['tr'], last: true }],
  ['td', { before: ['td', 'th'], last: true }],
  ['th', { before: ['td', 'th'], last: true }],
  ['thead', { before: ['tbody', 'tfoot'], last: false }],
  ['tbody', { before: ['tbody', 'tfoot'], last: true }],
  ['dt', { before: ['dt', 'dd'], last: false }],
  ['dd', { before: ['dt', 'dd'], last: true }],
  // The body's and the document's, unless a comment follows.
  ['body', { before: null, last: true }],
  ['html', { before: null, last: true }],
]);

// An attribute's value as the page writes it: without quotes where HTML
// reads it the same without them (no space, quote, "=", "<", ">" or "`"
// in it), as most of the page's are, one class or name (0.9 KB).
function quotedIfNeeded(escaped) {
  return /^[^\s"'=<>`]+$/.test(escaped) ? escaped : '"' + escaped + '"';
}

// Can `element` go without its end tag, `next` (its next sibling, or
// null) following it? Not when text follows: the parser would put that
// text inside it.
function endTagOptional(element, next) {
  const rule = element.namespaceURI === SVG ? undefined : OPTIONAL_END.get(element.localName);
  if (rule === undefined) return false;
  if (next === null) return rule.last;
  if (rule.before === null) return !(next instanceof Comment);
  return next instanceof Element && next.namespaceURI !== SVG &&
    rule.before.includes(next.localName);
}

function decodeEntities(text) {
  return text.replace(/&(#x[0-9a-f]+|#[0-9]+|amp|lt|gt|quot|apos|nbsp);/gi, function (all, name) {
    const lower = name.toLowerCase();
    if (lower[0] === '#') {
      return String.fromCodePoint(lower[1] === 'x' ? parseInt(lower.slice(2), 16)
        : parseInt(lower.slice(1), 10));
    }
    return { amp: '&', lt: '<', gt: '>', quot: '"', apos: '\'', nbsp: '\u00a0' }[lower];
  });
}

function escapeText(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
    .replace(/\u00a0/g, '&nbsp;');
}

function escapeAttribute(text) {
  return text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/\u00a0/g, '&nbsp;');
}

class Node {
  constructor(document) {
    this.ownerDocument = document;
    this.parentNode = null;
    this.childNodes = [];
  }

  get textContent() {
    return this.childNodes.map(function (child) { return child.textContent; }).join('');
  }

  set textContent(text) {
    this.replaceChildren();
    if (text !== '' && text !== null && text !== undefined) this.append(String(text));
  }

  append(...nodes) {
    for (let node of nodes) {
      if (typeof node === 'string') node = new Text(this.ownerDocument, node);
      if (node.parentNode) node.remove();
      node.parentNode = this;
      this.childNodes.push(node);
    }
  }

  replaceChildren(...nodes) {
    for (const child of this.childNodes) child.parentNode = null;
    this.childNodes = [];
    this.append(...nodes);
  }

  replaceWith(node) {
    const siblings = this.parentNode.childNodes;
    if (node.parentNode) node.remove();
    siblings[siblings.indexOf(this)] = node;
    node.parentNode = this.parentNode;
    this.parentNode = null;
  }

  remove() {
    if (!this.parentNode) return;
    const siblings = this.parentNode.childNodes;
    siblings.splice(siblings.indexOf(this), 1);
    this.parentNode = null;
  }

  get children() {
    return this.childNodes.filter(function (child) { return child instanceof Element; });
  }

  // Every element below this one, in document order.
  descendants() {
    const found = [];
    (function walk(node) {
      for (const child of node.children) {
        found.push(child);
        walk(child);
      }
    })(this);
    return found;
  }

  querySelectorAll(selectors) {
    const list = parseSelectors(selectors);
    return this.descendants().filter(function (element) { return element.matchesAny(list); });
  }

  querySelector(selectors) {
    return this.querySelectorAll(selectors)[0] || null;
  }

  addEventListener() {}
}

class Text extends Node {
  constructor(document, data) {
    super(document);
    this.data = data;
  }

  get textContent() { return this.data; }
  set textContent(text) { this.data = String(text); }

  html(parent) {
    const raw = parent && (parent.localName === 'script' || parent.localName === 'style');
    return raw ? this.data : escapeText(this.data);
  }
}

class Comment extends Node {
  constructor(document, data) {
    super(document);
    this.data = data;
  }

  get textContent() { return ''; }
  html() { return '<!--' + this.data + '-->'; }
}

// "tag.class[attribute]" selectors, comma-separated, with no combinators.
function parseSelectors(text) {
  return text.split(',').map(function (one) {
    const found = /^\s*([a-z0-9-]*)((?:\.[\w-]+)*)((?:\[[\w-]+\])*)\s*$/i.exec(one);
    if (!found || !(found[1] || found[2] || found[3])) {
      throw new Error('mini_dom: a selector it does not know: ' + one);
    }
    return {
      tag: found[1].toLowerCase(),
      classes: found[2].split('.').filter(Boolean),
      attributes: (found[3].match(/[\w-]+/g) || [])
    };
  });
}

class ClassList {
  constructor(element) { this.element = element; }
  names() { return (this.element.getAttribute('class') || '').split(/\s+/).filter(Boolean); }
  contains(name) { return this.names().includes(name); }
  add(...names) {
    const list = this.names();
    for (const name of names) if (!list.includes(name)) list.push(name);
    this.element.setAttribute('class', list.join(' '));
  }
  remove(...names) {
    const list = this.names().filter(function (name) { return !names.includes(name); });
    if (list.length) this.element.setAttribute('class', list.join(' '));
    else this.element.removeAttribute('class');
  }
  toggle(name, force) {
    const on = force === undefined ? !this.contains(name) : force;
    if (on) this.add(name); else this.remove(name);
    return on;
  }
}

function datasetName(attribute) {
  return attribute.slice(5).replace(/-([a-z])/g, function (all, c) { return c.toUpperCase(); });
}

function datasetAttribute(name) {
  return 'data-' + name.replace(/[A-Z]/g, function (c) { return '-' + c.toLowerCase(); });
}

class Element extends Node {
  constructor(document, localName, namespace) {
    super(document);
    this.localName = localName;
    this.namespaceURI = namespace || null;
    this.attributes = new Map();
    this.classList = new ClassList(this);
    const element = this;
    this.dataset = new Proxy({}, {
      get: function (target, name) {
        const value = element.getAttribute(datasetAttribute(String(name)));
        return value === null ? undefined : value;
      },
      set: function (target, name, value) {
        element.setAttribute(datasetAttribute(String(name)), String(value));
        return true;
      }
    });
  }

  get tagName() { return this.namespaceURI === SVG ? this.localName : this.localName.toUpperCase(); }

  getAttribute(name) { return this.attributes.has(name) ? this.attributes.get(name) : null; }
  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  removeAttribute(name) { this.attributes.delete(name); }
  hasAttribute(name) { return this.attributes.has(name); }

  get id() { return this.getAttribute('id') || ''; }
  get className() { return this.getAttribute('class') || ''; }
  set className(value) { this.setAttribute('class', value); }

  // Boolean attributes that the page sets as properties.
  get hidden() { return this.hasAttribute('hidden'); }
  set hidden(on) { this.flag('hidden', on); }
  get disabled() { return this.hasAttribute('disabled'); }
  set disabled(on) { this.flag('disabled', on); }
  get checked() { return this.hasAttribute('checked'); }
  set checked(on) { this.flag('checked', on); }
  get selected() { return this.hasAttribute('selected'); }
  set selected(on) { this.flag('selected', on); }

  flag(name, on) {
    if (on) this.setAttribute(name, '');
    else this.removeAttribute(name);
  }

  get label() { return this.getAttribute('label') || ''; }
  set label(text) { this.setAttribute('label', text); }

  get lang() { return this.getAttribute('lang') || ''; }
  set lang(text) { this.setAttribute('lang', text); }

  matchesAny(list) {
    const element = this;
    return list.some(function (selector) {
      return (!selector.tag || selector.tag === element.localName) &&
        selector.classes.every(function (name) { return element.classList.contains(name); }) &&
        selector.attributes.every(function (name) { return element.hasAttribute(name); });
    });
  }

  matches(selectors) { return this.matchesAny(parseSelectors(selectors)); }

  // <select>: its options, also those in groups; its value is the selected
  // option's, or the first option's when none is.
  get options() {
    this.want('select');
    return this.descendants().filter(function (element) { return element.localName === 'option'; });
  }

  add(option) {
    this.want('select');
    this.append(option);
  }

  // select.remove(index) drops an option; any other remove() the element.
  remove(index) {
    if (this.localName === 'select' && index !== undefined) {
      const option = this.options[index];
      if (option) option.remove();
      return;
    }
    super.remove();
  }

  get value() {
    if (this.localName === 'select') {
      const options = this.options;
      const chosen = options.find(function (option) { return option.selected; }) || options[0];
      return chosen ? chosen.value : '';
    }
    if (this.localName === 'option') {
      const value = this.getAttribute('value');
      return value === null ? this.textContent : value;
    }
    if (this.localName === 'input') return this.getAttribute('value') || '';
    throw new Error('mini_dom: no value for ' + this.localName);
  }

  set value(text) {
    text = String(text);
    if (this.localName === 'select') {
      let chosen = false;
      for (const option of this.options) {
        option.selected = !chosen && option.value === text;
        chosen = chosen || option.selected;
      }
      return;
    }
    this.want('input');
    this.setAttribute('value', text);
  }

  // <table>
  createTHead() {
    this.want('table');
    return this.child('thead');
  }

  createTBody() {
    this.want('table');
    const body = this.ownerDocument.createElement('tbody');
    this.append(body);
    return body;
  }

  insertRow() {
    const row = this.ownerDocument.createElement('tr');
    if (this.localName === 'table') {
      (this.children.find(function (child) { return child.localName === 'tbody'; }) ||
        this.createTBody()).append(row);
    } else {
      this.append(row);
    }
    return row;
  }

  child(name) {
    let found = this.children.find(function (child) { return child.localName === name; });
    if (!found) {
      found = this.ownerDocument.createElement(name);
      this.append(found);
    }
    return found;
  }

  want(name) {
    if (this.localName !== name) {
      throw new Error('mini_dom: ' + this.localName + ' is no ' + name);
    }
  }

  html(parent, next = null) {
    let text = '<' + this.localName;
    for (const [name, value] of this.attributes) {
      text += ' ' + name + (value === '' ? '' : '=' + quotedIfNeeded(escapeAttribute(value)));
    }
    if (this.namespaceURI === SVG && this.childNodes.length === 0) {
      // An empty element of the picture closes itself, as SVG's may in
      // HTML: "<line ... />", the space keeping an unquoted value's end.
      return text + ' />';
    }
    text += '>';
    if (VOID.has(this.localName) && this.namespaceURI !== SVG) return text;
    const element = this;
    const children = this.childNodes;
    let inner = children.map(function (child, i) {
      return child.html(element, i + 1 < children.length ? children[i + 1] : null);
    }).join('');
    // The parser drops a newline right after <pre>: one more keeps it.
    if ((this.localName === 'pre' || this.localName === 'textarea') && inner[0] === '\n') {
      inner = '\n' + inner;
    }
    return text + inner + (endTagOptional(this, next) ? '' : '</' + this.localName + '>');
  }
}

class Document extends Node {
  constructor(html) {
    super(null);
    this.ownerDocument = this;
    this.doctype = '';
    this.readyState = 'complete';
    parse(this, html);
  }

  get documentElement() { return this.children[0]; }
  get head() { return this.querySelector('head'); }
  get body() { return this.querySelector('body'); }

  get title() {
    const title = this.querySelector('title');
    return title ? title.textContent : '';
  }

  set title(text) { this.querySelector('title').textContent = text; }

  getElementById(id) {
    return this.descendants().find(function (element) { return element.id === id; }) || null;
  }

  createElement(name) { return new Element(this, name.toLowerCase()); }
  createElementNS(namespace, name) { return new Element(this, name, namespace); }
  createTextNode(text) { return new Text(this, text); }

  // new Option(text, value), as the window's Option makes.
  option(text, value) {
    const option = this.createElement('option');
    option.textContent = text;
    if (value !== undefined) option.setAttribute('value', value);
    return option;
  }

  html() {
    return this.doctype + this.childNodes.map(function (child) { return child.html(null); }).join('');
  }
}

// The page's own HTML: well formed, every element that is not void closed,
// no raw text but empty scripts. Enough for it, and it says when not.
function parse(document, html) {
  const doctype = /^\s*<!doctype[^>]*>\s*?\n?/i.exec(html);
  if (doctype) {
    document.doctype = doctype[0];
    html = html.slice(doctype[0].length);
  }
  const open = [document];
  let at = 0;
  const token = /<!--([\s\S]*?)-->|<\/([a-zA-Z][\w-]*)\s*>|<([a-zA-Z][\w-]*)((?:\s+[^\s"'>\/=]+(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s"'=<>`]+))?)*)\s*(\/?)>/g;
  let found;
  function current() { return open[open.length - 1]; }
  function text(until) {
    if (until > at) current().append(new Text(document, decodeEntities(html.slice(at, until))));
  }
  while ((found = token.exec(html)) !== null) {
    text(found.index);
    at = token.lastIndex;
    if (found[1] !== undefined) {
      current().append(new Comment(document, found[1]));
    } else if (found[2] !== undefined) {
      const name = found[2].toLowerCase();
      if (current().localName !== name) {
        throw new Error('mini_dom: </' + name + '> closes <' + current().localName + '>');
      }
      open.pop();
    } else {
      const parent = current();
      const namespace = found[3].toLowerCase() === 'svg' ||
        (parent instanceof Element && parent.namespaceURI === SVG) ? SVG : null;
      const element = new Element(document, namespace ? found[3] : found[3].toLowerCase(),
        namespace);
      const attribute = /([^\s"'>\/=]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'=<>`]+)))?/g;
      let pair;
      while ((pair = attribute.exec(found[4])) !== null) {
        const value = pair[2] !== undefined ? pair[2] : pair[3] !== undefined ? pair[3]
          : pair[4] !== undefined ? pair[4] : '';
        element.setAttribute(namespace ? pair[1] : pair[1].toLowerCase(), decodeEntities(value));
      }
      parent.append(element);
      if (!(VOID.has(element.localName) && !namespace) && !found[5]) open.push(element);
    }
  }
  text(html.length);
  if (open.length !== 1) throw new Error('mini_dom: <' + current().localName + '> left open');
}

module.exports = { Document, Comment, Text };
