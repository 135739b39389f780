// The core in WebAssembly (kalvo_core.js, built from web/kalvo_web.cpp),
// and the one call that turns the page's inputs into the core's answer.
(function (Kalvo) {
  'use strict';

  // Returns {parts, units, answer(inputs)}: parts as [{name, timers:
  // [{number, bits}]}], units as [{name, kind, symbol, spellings,
  // byDefault}], and answer() giving the JSON of web/page_answer.h as an
  // object. The module is built to compile its embedded wasm at once, so
  // KalvoCore() returns it ready.
  function load() {
    const core = window.KalvoCore();
    const answer = core.cwrap('kalvo_answer', 'string',
      ['string', 'string', 'string', 'string', 'string', 'number', 'string']);
    return {
      parts: JSON.parse(core.ccall('kalvo_parts', 'string', [], [])),
      units: JSON.parse(core.ccall('kalvo_units', 'string', [], [])),
      answer: function (inputs) {
        return JSON.parse(answer(inputs.part, inputs.timer, inputs.clock, inputs.number,
          inputs.unit, inputs.postscale ? 1 : 0, inputs.language));
      }
    };
  }

  Kalvo.binding = { load: load };
})(window.Kalvo = window.Kalvo || {});
