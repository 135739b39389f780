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

  // The core's WebAssembly, which kalvo_core.js carries deflated, compiled
  // while the browser inflates it (a page opened from a file can fetch
  // nothing, so the bytes come from memory). Compiling takes a few
  // milliseconds on the browser's other threads: it starts as soon as this
  // script is read, before the page's other scripts, rather than when
  // main.js asks for the core.
  function compileCore() {
    const deflated = new Blob([fromBase64(window.KalvoCoreWasm.deflated)]);
    const inflated = deflated.stream().pipeThrough(new DecompressionStream('deflate-raw'));
    const wasm = new Response(inflated, { headers: { 'Content-Type': 'application/wasm' } });
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(wasm);
    return wasm.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  }
  const compiled = compileCore();

  // The compiled core, instantiated with the imports of Emscripten's loader.
  function instantiate() {
    return compiled.then(function (module) {
      return new Promise(function (resolve, reject) {
        window.KalvoCore({
          instantiateWasm: function (imports, receive) {
            WebAssembly.instantiate(module, imports).then(function (instance) {
              receive(instance, module);
            }, reject);
            return {};
          }
        }).then(resolve, reject);
      });
    });
  }

  // Gives a promise of {parts, units, channels, boards, ask(inputs)}: parts
  // as [{name, timers: [{key, names: {zh, en}, bits, proof, pll}]}], units as
  // [{name, kind, symbol, spellings, byDefault}], channels as [{value,
  // label}], boards as [{name, label, part}], and ask() sending the
  // form's inputs as one JSON object and giving the answer of
  // web/page_answer.h (PageQuestionJson) as an object.
  function load() {
    return instantiate().then(function (core) {
      function call(name, args) {
        return JSON.parse(core.ccall(name, 'string',
          args.map(function () { return 'string'; }), args));
      }
      return {
        parts: call('kalvo_parts', []),
        units: call('kalvo_units', []),
        channels: call('kalvo_channels', []),
        boards: call('kalvo_boards', []),
        ask: function (inputs) {
          return call('kalvo_ask', [JSON.stringify(inputs)]);
        }
      };
    });
  }

  Kalvo.binding = { load: load };
})(window.Kalvo = window.Kalvo || {});
