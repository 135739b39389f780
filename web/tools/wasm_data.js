// Joins a WebAssembly module's data segments into one. Binaryen's -Oz
// splits the core's data at every run of zeros (1,370 segments), which
// saves the zeros' bytes in a plain wasm; but the page carries its wasm
// deflated, where a run of zeros costs a few bits and each segment's
// header (its offset and length, seven bytes of varied numbers) far more:
// joined, the deflated wasm is 4.5 KB smaller. The module does the same:
// its memory starts zeroed, and the segments are written into it before
// any of its code runs, so the zeros between them are written where zeros
// already were.
'use strict';

const DATA_SECTION = 11;
const DATA_COUNT_SECTION = 12;
const I32_CONST = 0x41;
const END = 0x0b;

// Reads WebAssembly's unsigned and signed LEB128 numbers from `bytes`.
class Reader {
  constructor(bytes, at) {
    this.bytes = bytes;
    this.at = at;
  }
  byte() {
    if (this.at >= this.bytes.length) throw new Error('wasm_data: the module ends early');
    return this.bytes[this.at++];
  }
  unsigned() {
    let value = 0;
    let scale = 1;
    let byte;
    do {
      byte = this.byte();
      value += (byte & 0x7f) * scale;
      scale *= 128;
    } while (byte & 0x80);
    return value;
  }
  signed() {
    let value = 0;
    let scale = 1;
    let byte;
    do {
      byte = this.byte();
      value += (byte & 0x7f) * scale;
      scale *= 128;
    } while (byte & 0x80);
    return byte & 0x40 ? value - scale : value;
  }
}

function unsignedBytes(value) {
  const bytes = [];
  do {
    let byte = value % 128;
    value = Math.floor(value / 128);
    if (value > 0) byte |= 0x80;
    bytes.push(byte);
  } while (value > 0);
  return Buffer.from(bytes);
}

function signedBytes(value) {
  const bytes = [];
  for (;;) {
    const byte = ((value % 128) + 128) % 128;
    value = Math.floor(value / 128);
    if ((value === 0 && !(byte & 0x40)) || (value === -1 && (byte & 0x40))) {
      bytes.push(byte);
      return Buffer.from(bytes);
    }
    bytes.push(byte | 0x80);
  }
}

// The segments of a data section's `body`: [{offset, bytes}], each written
// into memory 0 at a constant offset when the module starts; throws on any
// other kind (a passive segment, an offset from a global), which joining
// would move.
function readSegments(body) {
  const reader = new Reader(body, 0);
  const count = reader.unsigned();
  const segments = [];
  for (let i = 0; i < count; ++i) {
    const kind = reader.unsigned();
    if (kind !== 0 || reader.byte() !== I32_CONST) {
      throw new Error('wasm_data: segment ' + i + ' is not at a constant offset of memory 0');
    }
    const offset = reader.signed();
    if (reader.byte() !== END) throw new Error('wasm_data: segment ' + i + ' has a longer offset');
    const length = reader.unsigned();
    segments.push({ offset: offset, bytes: body.subarray(reader.at, reader.at + length) });
    reader.at += length;
  }
  if (reader.at !== body.length) throw new Error('wasm_data: the data section has more after its segments');
  return segments;
}

// The module `wasm` (a Buffer) with its data segments joined into one from
// the first's offset to the last's end, the gaps between them zeros.
// Throws where the segments overlap or are out of order.
function joinDataSegments(wasm) {
  const reader = new Reader(wasm, 8);
  const parts = [wasm.subarray(0, 8)];
  while (reader.at < wasm.length) {
    const start = reader.at;
    const id = reader.byte();
    const length = reader.unsigned();
    const body = wasm.subarray(reader.at, reader.at + length);
    reader.at += length;
    if (id === DATA_COUNT_SECTION) {
      // The count it holds would be wrong after joining.
      throw new Error('wasm_data: the module has a data count section');
    }
    if (id !== DATA_SECTION) {
      parts.push(wasm.subarray(start, reader.at));
      continue;
    }
    const segments = readSegments(body);
    if (segments.length === 0) {
      parts.push(wasm.subarray(start, reader.at));
      continue;
    }
    const first = segments[0].offset;
    let end = first;
    for (const segment of segments) {
      if (segment.offset < end) throw new Error('wasm_data: the segments overlap or are out of order');
      end = segment.offset + segment.bytes.length;
    }
    const memory = Buffer.alloc(end - first);
    for (const segment of segments) segment.bytes.copy(memory, segment.offset - first);
    const joined = Buffer.concat([
      unsignedBytes(1), unsignedBytes(0), Buffer.from([I32_CONST]), signedBytes(first),
      Buffer.from([END]), unsignedBytes(memory.length), memory,
    ]);
    parts.push(Buffer.from([DATA_SECTION]), unsignedBytes(joined.length), joined);
  }
  return Buffer.concat(parts);
}

module.exports = { joinDataSegments };
