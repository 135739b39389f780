// web/tools/seven_bit.js and the page's unpacker (seven_bit.wat): the
// deflated core written seven bits a character comes back byte for byte
// from the unpacker the page runs, the text holds no character a string
// in double quotes cannot, and it weighs 8/7 of the bytes.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { encode, decode, unpackerWasm, ESCAPED } = require('../../web/tools/seven_bit');

const WASM_AS = process.env.KALVO_WASM_AS || 'wasm-as';

// mulberry32, seeded: the same bytes on every machine.
function randomBytes(count, seed) {
  let state = seed >>> 0;
  const bytes = Buffer.alloc(count);
  for (let i = 0; i < count; ++i) {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = Math.imul(state ^ (state >>> 15), state | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    bytes[i] = ((t ^ (t >>> 14)) >>> 0) & 0xff;
  }
  return bytes;
}

// The bytes whose groups of seven bits are `groups`, highest bit first
// (the bits left over after the last whole byte dropped).
function bytesOfGroups(groups) {
  const bits = groups.map(function (g) { return g.toString(2).padStart(7, '0'); }).join('');
  const bytes = [];
  for (let i = 0; i + 8 <= bits.length; i += 8) bytes.push(parseInt(bits.slice(i, i + 8), 2));
  return Buffer.from(bytes);
}

// What the page does (binding.js): the text into the unpacker's memory as
// UTF-8, the bytes out after it.
async function unpackedByPage(wasm, text, length) {
  const { instance } = await WebAssembly.instantiate(wasm);
  const memory = instance.exports.memory;
  const out = 2 * text.length;
  memory.grow(Math.ceil((out + length + 1) / 65536) - memory.buffer.byteLength / 65536);
  const written = new TextEncoder().encodeInto(text, new Uint8Array(memory.buffer, 0, out)).written;
  instance.exports.unpack(written, out);
  return Buffer.from(new Uint8Array(memory.buffer, out, length));
}

const ROWS = [
  { name: 'nothing', bytes: Buffer.alloc(0), text: '' },
  // 11111111: the groups 1111111 and 1000000 (the last bit, filled up).
  { name: 'one byte of ones, worked by hand', bytes: Buffer.from([0xff]), text: '\x7f@' },
  // 00000000: the groups 0 (NUL, escaped) and 0, one character 0x100.
  { name: 'one zero byte, worked by hand', bytes: Buffer.from([0x00]), text: '\u0100' },
  { name: 'every escaped group, each followed by 0x7f',
    bytes: bytesOfGroups([0x00, 0x7f, 0x0a, 0x7f, 0x0d, 0x7f, 0x22, 0x7f, 0x5c, 0x7f, 0x41, 0x41]) },
  // Seven bytes are eight whole groups: the last one escaped takes a
  // group of zeros with it.
  { name: 'an escaped group last', bytes: bytesOfGroups([0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x5c]) },
  { name: 'zeros, every group escaped', bytes: Buffer.alloc(1000) },
  { name: 'seeded random bytes, a deflated core\'s size', bytes: randomBytes(90000, 20270104) },
  { name: 'an odd length', bytes: randomBytes(13, 7) },
];

test('the page\'s unpacker gives back every byte the text was written from', async function (t) {
  const wasm = unpackerWasm(WASM_AS);
  for (const row of ROWS) {
    await t.test(row.name, async function () {
      const text = encode(row.bytes);
      if (row.text !== undefined) assert.equal(text, row.text);
      assert.deepEqual(await unpackedByPage(wasm, text, row.bytes.length), row.bytes);
      assert.deepEqual(decode(text, row.bytes.length), row.bytes);
    });
  }
});

test('the text holds no character a string in double quotes cannot, at 8/7 of the bytes', function () {
  for (const row of ROWS) {
    const text = encode(row.bytes);
    const bad = Array.from(text).filter(function (c) { return ESCAPED.includes(c.charCodeAt(0)); });
    assert.deepEqual(bad, [], row.name);
    assert.ok(Array.from(text).every(function (c) { return c.charCodeAt(0) < 0x800; }), row.name);
    // Each character under 0x80 carries seven bits in one byte of UTF-8,
    // each escape fourteen in two: at most one group of filling more.
    const most = Math.ceil(row.bytes.length * 8 / 7) + 1;
    assert.ok(Buffer.byteLength(text, 'utf8') <= most, row.name + ': ' +
      Buffer.byteLength(text, 'utf8') + ' bytes of UTF-8 for ' + row.bytes.length);
  }
});
