// The timing picture of a measurement: the signal on the pin at the slow
// end of the range (the longest interval, which decides the count), the
// counter below it, and the captures at the measured edges. A classic
// timer's counter runs free and wraps at 0xFFFF: each edge copies it to
// ICRn and the interval is the difference of two captures. A TCB restarts
// at its edge and leaves the count in CCMP (in pulse-width mode it
// restarts at the first edge and captures at the other). Drawn from the
// core's figures; every number written is the core's text.
(function (Kalvo) {
  'use strict';

  const WIDTH = 760;
  const HEIGHT = 254;
  const LEFT = 118;
  const RIGHT = 744;
  const Y_LABEL = 16;      // the captures' word
  const Y_HIGH = 42;       // the signal high
  const Y_LOW = 76;        // the signal low
  const Y_TOP = 104;       // the counter at the top of its scale
  const Y_ZERO = 192;      // the counter at 0
  const Y_SPAN = 214;      // the bracket under the interval measured
  const WRAP = 65536;      // the 16-bit counter wraps here
  const MOST_DRAWN = 40;   // a counter that restarts more often is drawn as a band
  const COLOR = {
    axis: '#5c6670', counter: '#1b64c8', capture: '#d9480f', pin: '#2b8a3e',
    text: Kalvo.svg.TEXT, faint: '#c4ccd4'
  };

  const add = Kalvo.svg.add;
  const label = Kalvo.svg.label;
  const textWidth = Kalvo.svg.textWidth;

  // What happens along the picture, in ticks from its left end: the edges
  // that start an interval measured (`starts`) and those that end one
  // (`ends`), the stretches where the signal is at its measured level, the
  // picture's length, and the interval drawn. A period (or a frequency) is
  // drawn at half duty, edge to edge of one kind; a pulse as 40% of its
  // cycle, from its first edge to the other.
  function timeline(kind, ticks) {
    const pulse = kind === 'pulse';
    const cycle = pulse ? ticks * 2.5 : ticks;
    const span = cycle * 2.6;
    const starts = [];
    const active = [];
    for (let at = cycle * 0.3; at < span; at += cycle) {
      starts.push(at);
      active.push([at, Math.min(at + (pulse ? ticks : cycle / 2), span)]);
    }
    const ends = pulse ? starts.map(function (at) { return at + ticks; })
      .filter(function (at) { return at < span; }) : starts.slice(1);
    return { starts: starts, ends: ends, active: active, span: span, interval: ticks,
      cycle: cycle };
  }

  // The counter as [from, to, first count] runs between restarts and wraps,
  // in ticks. A free-running counter that climbs far enough to see starts
  // where a wrap falls within the picture (from 0, as KalvoInit() leaves
  // it, where it climbs less); a TCB restarts at each edge that starts an
  // interval, the last before the picture one cycle before the first in
  // it, and wraps too, past 0xFFFF.
  function counterRuns(free, line) {
    const breaks = [];
    let start = 0;
    if (free) {
      start = line.span >= WRAP / 4 && line.span < WRAP ? WRAP - line.span / 2 : 0;
      for (let at = WRAP - start; at < line.span; at += WRAP) breaks.push(at);
    } else {
      start = (line.cycle - line.starts[0]) % WRAP;
      const restarts = line.starts;
      restarts.forEach(function (at, i) {
        const next = i + 1 < restarts.length ? restarts[i + 1] : line.span;
        breaks.push(at);
        for (let wrap = at + WRAP; wrap < next; wrap += WRAP) breaks.push(wrap);
      });
    }
    const runs = [];
    let from = 0;
    let count = start;
    for (const at of breaks.concat([line.span])) {
      if (at > from) runs.push([from, at, count]);
      from = at;
      count = 0;
    }
    return runs;
  }

  // The counter's scale: 0xFFFF where it climbs far enough to see; a
  // count that stays low (a fine tick on a short interval) on a scale
  // magnified by powers of two, with its top written.
  function scaleTop(runs) {
    let most = 0;
    for (const [from, to, count] of runs) most = Math.max(most, count + to - from);
    if (most >= WRAP / 4) return WRAP - 1;
    return Math.pow(2, Math.ceil(Math.log2(most + 1))) - 1;
  }

  function drawSignal(svg, answer, line, x, texts) {
    const y = function (on) { return on === (line.fallingEdge !== true) ? Y_HIGH : Y_LOW; };
    let path = 'M' + LEFT + ' ' + y(false);
    for (const [from, to] of line.active) {
      path += 'H' + x(from) + 'V' + y(true) + 'H' + x(to) + 'V' + y(false);
    }
    path += 'H' + RIGHT;
    const name = answer.board_pin ? answer.pin + ' \u00B7 ' + answer.board_pin : answer.pin;
    label(svg, LEFT - 8, Y_HIGH - 12, name, 'end', COLOR.pin, 12);
    label(svg, LEFT - 8, Y_HIGH + 4, texts.wavePicture.high, 'end');
    label(svg, LEFT - 8, Y_LOW + 4, texts.wavePicture.low, 'end');
    add(svg, 'path', { d: path, fill: 'none', stroke: COLOR.pin, 'stroke-width': 2.5 });
  }

  function hex(value) {
    return '0x' + value.toString(16).toUpperCase();
  }

  function drawCounter(svg, runs, x, texts) {
    add(svg, 'line', { x1: LEFT, y1: Y_ZERO, x2: RIGHT + 8, y2: Y_ZERO, stroke: COLOR.axis });
    add(svg, 'line', { x1: LEFT, y1: Y_TOP - 8, x2: LEFT, y2: Y_ZERO, stroke: COLOR.axis });
    label(svg, LEFT - 8, (Y_TOP + Y_ZERO) / 2 + 4, texts.picture.counter, 'end', COLOR.axis, 12);
    label(svg, LEFT - 8, Y_ZERO + 4, '0', 'end');
    if (runs.length > MOST_DRAWN) {
      // Too many wraps to draw apart: the overflow interrupt counts them.
      add(svg, 'rect', { x: LEFT, y: Y_TOP, width: RIGHT - LEFT, height: Y_ZERO - Y_TOP,
        fill: COLOR.counter, 'fill-opacity': 0.15 });
      label(svg, LEFT - 8, Y_TOP + 4, hex(WRAP - 1), 'end');
      label(svg, (LEFT + RIGHT) / 2, (Y_TOP + Y_ZERO) / 2 + 4, texts.capturePicture.wraps,
        'middle', COLOR.counter, 12);
      return function () { return null; };
    }
    const top = scaleTop(runs);
    label(svg, LEFT - 8, Y_TOP + 4, hex(top), 'end');
    const y = function (count) { return (Y_ZERO - (Y_ZERO - Y_TOP) * count / top).toFixed(1); };
    let path = '';
    for (const [from, to, count] of runs) {
      path += 'M' + x(from) + ' ' + y(count) + 'L' + x(to) + ' ' + y(count + to - from) + 'V' +
        Y_ZERO;
    }
    add(svg, 'path', { d: path, fill: 'none', stroke: COLOR.counter, 'stroke-width': 2,
      'stroke-linejoin': 'round' });
    // The count reached at `at`, just before any restart there.
    return function (at) {
      const run = runs.find(function (r) { return at > r[0] && at <= r[1]; });
      return run ? y(run[2] + at - run[0]) : null;
    };
  }

  // A marker at each capture, down from the signal's edge to the count it
  // takes, the first one named.
  function drawCaptures(svg, captures, x, countAt, texts) {
    captures.forEach(function (at, i) {
      const level = countAt(at);
      add(svg, 'line', { x1: x(at), y1: Y_LABEL + 6, x2: x(at), y2: level === null ? Y_ZERO : level,
        stroke: COLOR.capture, 'stroke-dasharray': '3 3' });
      add(svg, 'path', { d: 'M' + (x(at) - 5) + ' ' + (Y_LABEL + 4) + 'l5 8l5 -8z',
        fill: COLOR.capture });
      if (level !== null) add(svg, 'circle', { cx: x(at), cy: level, r: 3.5, fill: COLOR.capture });
      if (i === 0) {
        const words = texts.capturePicture.capture;
        label(svg, Math.max(x(at), LEFT + textWidth(words) / 2 + 12), Y_LABEL - 4, words,
          'middle', COLOR.capture, 12);
      }
    });
  }

  function drawInterval(svg, answer, line, x, texts) {
    const from = line.starts[0];
    const to = from + line.interval;
    add(svg, 'path', { d: 'M' + x(from) + ' ' + (Y_SPAN - 5) + 'V' + Y_SPAN + 'H' + x(to) + 'V' +
      (Y_SPAN - 5), fill: 'none', stroke: COLOR.axis });
    const words = texts.endTicks.replace('{end}', answer.slow_end)
      .replace('{N}', answer.slow_ticks_text);
    const half = textWidth(words) / 2;
    label(svg, Math.min(Math.max((x(from) + x(to)) / 2, LEFT + half), RIGHT - half), Y_SPAN + 18,
      words, 'middle', COLOR.axis, 12);
  }

  // Draws the measurement's picture into #picture; a message leaves it
  // empty. `inputs` gives the edge the form asked for.
  function show(answer, inputs, texts) {
    const holder = document.getElementById('picture');
    holder.replaceChildren();
    if (answer.error) return;
    const svg = add(holder, 'svg', { viewBox: '0 0 ' + WIDTH + ' ' + HEIGHT, role: 'img',
      'aria-label': texts.capturePicture.label, 'font-family': 'inherit' });
    const line = timeline(answer.capture, answer.slow_end_ticks);
    line.fallingEdge = inputs.edge === 'falling';
    const x = function (at) {
      return Math.round(10 * (LEFT + (RIGHT - LEFT) * at / line.span)) / 10;
    };
    const free = answer.signal !== null;
    drawSignal(svg, answer, line, x, texts);
    const countAt = drawCounter(svg, counterRuns(free, line), x, texts);
    // A free-running counter is captured at both edges of a pulse.
    const captures = free && answer.capture === 'pulse'
      ? line.starts.concat(line.ends).sort(function (a, b) { return a - b; })
      : answer.capture === 'pulse' ? line.ends : line.starts;
    drawCaptures(svg, captures, x, countAt, texts);
    drawInterval(svg, answer, line, x, texts);
  }

  Kalvo.capturePicture = { show: show };
})(window.Kalvo = window.Kalvo || {});
