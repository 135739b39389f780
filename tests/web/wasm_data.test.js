// web/tools/wasm_data.js: a module's data segments joined into one start
// it with the same memory, as the WebAssembly engine itself writes them,
// and a module whose segments joining would move is refused.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { joinDataSegments } = require('../../web/tools/wasm_data');

// A module with one page of memory, exported as "memory", and the data
// segments `segments` ([{offset, bytes}], or {raw} for a segment's bytes as
// they stand), written out by hand from the binary format.
function moduleWith(segments) {
  function section(id, body) { return [id, body.length, ...body]; }
  const data = [segments.length];
  for (const segment of segments) {
    if (segment.raw) {
      data.push(...segment.raw);
      continue;
    }
    // The offsets here stay under 64, one byte of signed LEB128.
    data.push(0, 0x41, segment.offset, 0x0b, segment.bytes.length, ...segment.bytes);
  }
  return Buffer.from([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
    ...section(5, [1, 0x00, 1]),                                         // memory: 1 page
    ...section(7, [1, 6, ...Buffer.from('memory'), 0x02, 0]),             // export it
    ...section(11, data),
  ]);
}

async function memoryOf(wasm) {
  const { instance } = await WebAssembly.instantiate(wasm);
  return Buffer.from(instance.exports.memory.buffer);
}

// The count at the start of the data section of `wasm`, whose sections
// are all under 128 bytes (one byte of size each).
function dataSegmentCount(wasm) {
  for (let at = 8; at < wasm.length; at += 2 + wasm[at + 1]) {
    assert.ok(wasm[at + 1] < 128);
    if (wasm[at] === 11) return wasm[at + 2];
  }
  return 0;
}

test('joined segments give the memory the separate ones give', async function () {
  const rows = [
    { name: 'two with a gap', segments: [{ offset: 16, bytes: [1, 2, 3] }, { offset: 40, bytes: [4] }] },
    { name: 'touching', segments: [{ offset: 8, bytes: [9, 9] }, { offset: 10, bytes: [7] }] },
    { name: 'three, zeros inside', segments: [{ offset: 1, bytes: [0, 5] }, { offset: 20, bytes: [6] },
      { offset: 63, bytes: [255, 254] }] },
    { name: 'one already', segments: [{ offset: 32, bytes: [42] }] },
  ];
  for (const row of rows) {
    const separate = moduleWith(row.segments);
    const joined = joinDataSegments(separate);
    assert.deepEqual(await memoryOf(joined), await memoryOf(separate), row.name);
    assert.equal(dataSegmentCount(joined), 1, row.name);
    assert.ok(joined.length <= separate.length + 64, row.name);
  }
});

test('segments that joining would move are refused', function () {
  const rows = [
    { name: 'overlapping', segments: [{ offset: 16, bytes: [1, 2, 3] }, { offset: 17, bytes: [4] }],
      error: /overlap or are out of order/ },
    { name: 'out of order', segments: [{ offset: 40, bytes: [1] }, { offset: 16, bytes: [2] }],
      error: /overlap or are out of order/ },
    { name: 'passive', segments: [{ offset: 16, bytes: [1] }, { raw: [1, 2, 7, 7] }],
      error: /segment 1 is not at a constant offset of memory 0/ },
  ];
  for (const row of rows) {
    assert.throws(function () { joinDataSegments(moduleWith(row.segments)); }, row.error, row.name);
  }
});
