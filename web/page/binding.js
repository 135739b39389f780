// The core in WebAssembly (kalvo_core.js, built from web/kalvo_web.cpp),
// and the one call that turns the page's inputs into the core's answer.
(function (Kalvo) {
  'use strict';

  // The bytes of a base64 text.
  function fromBase64(text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  const PAGE = 65536;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // The deflated bytes of the core, which kalvo_core.js carries seven bits
  // a character (web/tools/seven_bit.js), unpacked by the small module
  // beside them (seven_bit.wat): the text goes into its memory as UTF-8,
  // the bytes come out after it (and one more, which is cut off).
  function deflatedCore() {
    const carried = window.KalvoCoreWasm;
    const unpacker =
      new WebAssembly.Instance(new WebAssembly.Module(fromBase64(carried.unpacker)));
    const memory = unpacker.exports.memory;
    // UTF-8 takes at most two bytes for each of the text's characters.
    const out = 2 * carried.packed.length;
    const pages = Math.ceil((out + carried.deflatedSize + 1) / PAGE);
    memory.grow(pages - memory.buffer.byteLength / PAGE);
    const text = encoder.encodeInto(carried.packed,
      new Uint8Array(memory.buffer, 0, out));
    unpacker.exports.unpack(text.written, out);
    return new Uint8Array(memory.buffer, out, carried.deflatedSize);
  }

  // The core's WebAssembly, which kalvo_core.js carries deflated, compiled
  // off the page's thread while it is inflated, from as soon as this
  // script is read. The deflated bytes stream from a Response, not a Blob,
  // whose reading goes through the browser's blob store: that took 2.5 ms
  // longer to inflate and compile.
  function compileCore() {
    const deflated = new Response(deflatedCore()).body;
    const inflated = deflated.pipeThrough(new DecompressionStream('deflate-raw'));
    return WebAssembly.compileStreaming(
      new Response(inflated, { headers: { 'Content-Type': 'application/wasm' } }));
  }
  const compiled = compileCore();

  // The core, a module that stands alone (web/CMakeLists.txt): its one
  // import ends it, which only a failed allocation does; _initialize()
  // runs its constructors.
  function instantiate() {
    return compiled.then(function (module) {
      return WebAssembly.instantiate(module, { wasi_snapshot_preview1: {
        proc_exit: function (code) { throw new Error('the core stopped (' + code + ')'); }
      } });
    }).then(function (instance) {
      instance.exports._initialize();
      return instance.exports;
    });
  }

  // Calls the core's `name` with texts, each as a C string of UTF-8 on the
  // core's stack, and gives the C string it returns as a text.
  function callText(core, name, args) {
    const stack = core.stackSave();
    try {
      const pointers = args.map(function (arg) {
        const bytes = encoder.encode(arg);
        const at = core.stackAlloc(bytes.length + 1);
        const memory = new Uint8Array(core.memory.buffer);
        memory.set(bytes, at);
        memory[at + bytes.length] = 0;
        return at;
      });
      const result = core[name].apply(null, pointers);
      const memory = new Uint8Array(core.memory.buffer);
      return decoder.decode(memory.subarray(result, memory.indexOf(0, result)));
    } finally {
      core.stackRestore(stack);
    }
  }

  // The parts, each with its timers read from the core when first asked
  // for: a link's first answer needs its own part's timers only, and all
  // the parts' at once took longer than that answer.
  function partList(call) {
    return call('kalvo_part_names', []).map(function (name) {
      let timers = null;
      return {
        name: name,
        get timers() {
          if (!timers) timers = call('kalvo_part_timers', [name]);
          return timers;
        }
      };
    });
  }

  // The pins of a wave (the core's `name`: kalvo_pins) or a measurement
  // (kalvo_capture_pins) on each board, or each part without one, read
  // from the core when first asked for.
  function pinLists(call, name) {
    const lists = new Map();
    return function (part, board) {
      const key = board ? 'board:' + board : part;
      if (!lists.has(key)) lists.set(key, call(name, [part, board || '']));
      return lists.get(key);
    };
  }

  // Gives a promise of {parts, units, channels, boards, pins, ask(inputs)}: parts
  // as [{name, timers: [{key, names: {zh, en}, bits, proof, pll}]}], units as
  // [{name, kind, symbol, spellings, byDefault}], channels as [{value,
  // label}], boards as [{name, label, part}], pins(part, board) as
  // [{value, port, modes}] (web/page_answer.h, PinListJson), capturePins(part,
  // board) as {pins: [{value, port}], needed} (CapturePinListJson), and ask() sending the
  // form's inputs as one JSON object and giving the answer of
  // web/page_answer.h (PageQuestionJson) as an object.
  function load() {
    return instantiate().then(function (core) {
      function call(name, args) {
        return JSON.parse(callText(core, name, args));
      }
      return {
        parts: partList(call),
        units: call('kalvo_units', []),
        channels: call('kalvo_channels', []),
        boards: call('kalvo_boards', []),
        pins: pinLists(call, 'kalvo_pins'),
        capturePins: pinLists(call, 'kalvo_capture_pins'),
        // A measurement through its own door, whose code the wasm then
        // compiles only when one is asked.
        ask: function (inputs) {
          return call(inputs.mode === 'measure' ? 'kalvo_measure' : 'kalvo_ask',
            [JSON.stringify(inputs)]);
        }
      };
    });
  }

  Kalvo.binding = { load: load };
})(window.Kalvo = window.Kalvo || {});
