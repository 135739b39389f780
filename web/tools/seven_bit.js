// The core's deflated bytes as the text of a script's string, seven bits a
// character where base64 carries six: the page weighs 15 KB less. Groups
// of seven bits, the first byte's highest first, each a character of that
// code, except the five a string in double quotes cannot hold as they are
// (NUL, LF, CR, '"' and '\'): such a group is escaped, with the group
// after it, in one character from 0x100 on, two bytes of UTF-8 for the
// fourteen bits: 0x100 + (the escape's number << 7) + the next group. The
// last group is filled up with zero bits (and an escaped last group takes
// a group of zeros with it), so the unpacker may write a byte beyond
// the bytes' length, which the page cuts off. The page unpacks with
// seven_bit.wat; decode() here is the same in JavaScript, for the tools.
'use strict';

const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const ESCAPED = [0x00, 0x0a, 0x0d, 0x22, 0x5c];
const ESCAPE_BASE = 0x100;

// The groups of seven bits of `bytes`, the last filled up with zeros.
function groupsOf(bytes) {
  const groups = [];
  let acc = 0;
  let bits = 0;
  for (const byte of bytes) {
    acc = (acc << 8) | byte;
    bits += 8;
    while (bits >= 7) {
      bits -= 7;
      groups.push((acc >> bits) & 0x7f);
    }
    acc &= (1 << bits) - 1;
  }
  if (bits > 0) groups.push((acc << (7 - bits)) & 0x7f);
  return groups;
}

// The text of `bytes` (a Buffer or Uint8Array): (Buffer [0xff]) -> "\x7f@".
function encode(bytes) {
  const groups = groupsOf(bytes);
  const codes = [];
  for (let i = 0; i < groups.length; ++i) {
    const escape = ESCAPED.indexOf(groups[i]);
    if (escape < 0) {
      codes.push(groups[i]);
    } else {
      const next = i + 1 < groups.length ? groups[++i] : 0;
      codes.push(ESCAPE_BASE + (escape << 7) + next);
    }
  }
  let text = '';
  for (let i = 0; i < codes.length; i += 4096) {
    text += String.fromCharCode.apply(null, codes.slice(i, i + 4096));
  }
  return text;
}

// The `length` bytes of `text`, as the page's unpacker gives them.
function decode(text, length) {
  const bytes = Buffer.alloc(length + 1);
  let acc = 0;
  let bits = 0;
  let at = 0;
  const push = function (group) {
    acc = (acc << 7) | group;
    bits += 7;
    if (bits >= 8) {
      bits -= 8;
      bytes[at++] = acc >> bits;
      acc &= (1 << bits) - 1;
    }
  };
  for (const char of text) {
    const code = char.charCodeAt(0);
    if (code >= ESCAPE_BASE) {
      push(ESCAPED[(code - ESCAPE_BASE) >> 7]);
      push((code - ESCAPE_BASE) & 0x7f);
    } else {
      push(code);
    }
  }
  return bytes.subarray(0, length);
}

// The page's unpacker (seven_bit.wat beside this file) assembled by
// Binaryen's wasm-as, the program `wasmAs`.
function unpackerWasm(wasmAs) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kalvo-seven-bit-'));
  try {
    const output = path.join(folder, 'seven_bit.wasm');
    childProcess.execFileSync(wasmAs, [path.join(__dirname, 'seven_bit.wat'), '-o', output]);
    return fs.readFileSync(output);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

module.exports = { encode, decode, unpackerWasm, ESCAPED };
