// The core in WebAssembly (kalvo_core.js, built from web/kalvo_web.cpp),
// and the one call that turns the page's inputs into the core's answer.
(function (Kalvo) {
  'use strict';

  // Returns {parts, units, boards, answer(inputs), waveAnswer(inputs)}:
  // parts as [{name, timers: [{key, label, bits, proof}]}], units as [{name, kind,
  // symbol, spellings, byDefault}], boards as [{name, part}], and the two
  // answers giving the JSON of web/page_answer.h as objects. The module is built to compile its embedded wasm at once, so
  // KalvoCore() returns it ready.
  function load() {
    const core = window.KalvoCore();
    const answer = core.cwrap('kalvo_answer', 'string',
      ['string', 'string', 'string', 'string', 'string', 'number', 'string']);
    const waveAnswer = core.cwrap('kalvo_wave_answer', 'string', [
      'string', 'string', 'string', 'string', 'string', 'string', 'string', 'string', 'string',
      'string']);
    return {
      parts: JSON.parse(core.ccall('kalvo_parts', 'string', [], [])),
      units: JSON.parse(core.ccall('kalvo_units', 'string', [], [])),
      boards: JSON.parse(core.ccall('kalvo_boards', 'string', [], [])),
      answer: function (inputs) {
        return JSON.parse(answer(inputs.part, inputs.timer, inputs.clock, inputs.number,
          inputs.unit, inputs.postscale ? 1 : 0, inputs.language));
      },
      waveAnswer: function (inputs) {
        return JSON.parse(waveAnswer(inputs.part, inputs.board, inputs.timer, inputs.clock,
          inputs.number, inputs.unit, inputs.mode, inputs.duty, inputs.channel, inputs.language));
      }
    };
  }

  Kalvo.binding = { load: load };
})(window.Kalvo = window.Kalvo || {});
