// The pin picture of a wave: the counter against its compare value above,
// the pin high or low below, over three periods, with one period and the
// high time marked. Drawn from the core's figures only: a period has
// `steps` steps and the pin is high for `high` of them; every number
// written is the core's text.
(function (Kalvo) {
  'use strict';

  const WIDTH = 760;
  const HEIGHT = 234;
  const LEFT = 118;
  const RIGHT = 744;
  const PERIODS = 3;
  const Y_PERIOD = 30;     // the bracket over the first period
  const Y_TOP = 52;        // the counter at TOP
  const Y_ZERO = 122;      // the counter at 0
  const Y_HIGH = 152;      // the pin high
  const Y_LOW = 192;       // the pin low
  const Y_DUTY = 206;      // the bracket under the high time
  const COLOR = {
    axis: '#5c6670', counter: '#1b64c8', compare: '#d9480f', pin: '#2b8a3e',
    shade: '#2b8a3e', text: Kalvo.svg.TEXT, faint: '#c4ccd4'
  };

  const add = Kalvo.svg.add;
  const label = Kalvo.svg.label;
  const textWidth = Kalvo.svg.textWidth;

  function x(value) {
    return value.toFixed(2);
  }

  // The stretches of one period where the pin is high, as fractions of the
  // period: fast PWM from the counter's restart; phase-correct around
  // BOTTOM, half at each end; the square wave for the first of its two
  // counts to TOP.
  function highStretches(mode, fraction) {
    if (fraction <= 0) return [];
    if (fraction >= 1) return [[0, 1]];
    if (mode === 'phase') return [[0, fraction / 2], [1 - fraction / 2, 1]];
    return [[0, fraction]];
  }

  // The pin level along the picture as [from, to, high] in picture units,
  // neighbours of one level joined.
  function pinLevels(mode, fraction, width) {
    const levels = [];
    const push = function (from, to, high) {
      if (to <= from) return;
      const last = levels[levels.length - 1];
      if (last && last[2] === high) {
        last[1] = to;
      } else {
        levels.push([from, to, high]);
      }
    };
    for (let i = 0; i < PERIODS; ++i) {
      const start = LEFT + i * width;
      let at = 0;
      for (const [from, to] of highStretches(mode, fraction)) {
        push(start + at * width, start + from * width, false);
        push(start + from * width, start + to * width, true);
        at = to;
      }
      push(start + at * width, start + width, false);
    }
    return levels;
  }

  // The counter: a ramp per count to TOP (two a period for the square
  // wave), or up and down for phase-correct PWM.
  function counterPath(mode, width) {
    let path = 'M' + LEFT + ' ' + Y_ZERO;
    const ramps = mode === 'toggle' ? 2 : 1;
    const rampWidth = width / ramps;
    for (let i = 0; i < PERIODS * ramps; ++i) {
      const start = LEFT + i * rampWidth;
      if (mode === 'phase') {
        path += 'L' + x(start + rampWidth / 2) + ' ' + Y_TOP + 'L' + x(start + rampWidth) + ' ' +
          Y_ZERO;
      } else {
        path += 'L' + x(start + rampWidth) + ' ' + Y_TOP + 'L' + x(start + rampWidth) + ' ' +
          Y_ZERO;
      }
    }
    return path;
  }

  function drawCounter(svg, answer, fraction, width, texts) {
    const mode = answer.picture.mode;
    add(svg, 'line', { x1: LEFT, y1: Y_ZERO, x2: RIGHT + 8, y2: Y_ZERO, stroke: COLOR.axis });
    add(svg, 'line', { x1: LEFT, y1: Y_TOP - 8, x2: LEFT, y2: Y_ZERO, stroke: COLOR.axis });
    label(svg, LEFT - 8, Y_TOP - 10, texts.wavePicture.counter, 'end', COLOR.axis, 12);
    label(svg, LEFT - 8, Y_TOP + 4, 'TOP', 'end');
    label(svg, LEFT - 8, Y_ZERO + 4, '0', 'end');
    // The square wave toggles where the counter meets TOP; PWM switches
    // where it crosses the duty's compare value.
    const level = mode === 'toggle' ? Y_TOP : Y_ZERO - (Y_ZERO - Y_TOP) * fraction;
    add(svg, 'line', { x1: LEFT, y1: level, x2: RIGHT, y2: level, stroke: COLOR.compare,
      'stroke-dasharray': '5 3' });
    if (mode !== 'toggle') {
      // Kept clear of the TOP and 0 labels beside it.
      const y = Math.min(Math.max(level + 4, Y_TOP + 18), Y_ZERO - 10);
      label(svg, LEFT - 8, y, answer.duty_register, 'end', COLOR.compare, 12);
    }
    add(svg, 'path', { d: counterPath(mode, width), fill: 'none', stroke: COLOR.counter,
      'stroke-width': 2, 'stroke-linejoin': 'round' });
  }

  function drawPin(svg, answer, fraction, width, texts) {
    const levels = pinLevels(answer.picture.mode, fraction, width);
    const y = function (high) { return high ? Y_HIGH : Y_LOW; };
    let path = 'M' + x(levels[0][0]) + ' ' + y(levels[0][2]);
    for (const [from, to, high] of levels) {
      path += 'L' + x(from) + ' ' + y(high) + 'L' + x(to) + ' ' + y(high);
      if (high) {
        add(svg, 'rect', { x: x(from), y: Y_HIGH, width: x(to - from), height: Y_LOW - Y_HIGH,
          fill: COLOR.shade, 'fill-opacity': 0.12 });
      }
    }
    const name = answer.signal + (answer.board_pin ? ' \u00B7 ' + answer.board_pin : '');
    label(svg, LEFT - 8, Y_HIGH - 10, name, 'end', COLOR.pin, 12);
    label(svg, LEFT - 8, Y_HIGH + 4, texts.wavePicture.high, 'end');
    label(svg, LEFT - 8, Y_LOW + 4, texts.wavePicture.low, 'end');
    add(svg, 'line', { x1: LEFT, y1: Y_HIGH - 8, x2: LEFT, y2: Y_LOW, stroke: COLOR.axis });
    add(svg, 'path', { class: 'pin', d: path, fill: 'none', stroke: COLOR.pin, 'stroke-width': 2.5,
      'stroke-linejoin': 'miter' });
    return levels;
  }

  // A bracket from x1 to x2 at y, its ticks pointing toward the trace.
  function bracket(svg, x1, x2, y, down, color) {
    const tick = down ? 5 : -5;
    add(svg, 'path', { d: 'M' + x(x1) + ' ' + (y + tick) + 'V' + y + 'H' + x(x2) + 'V' + (y + tick),
      fill: 'none', stroke: color });
  }

  function drawMarks(svg, answer, levels, width, texts) {
    for (let i = 1; i < PERIODS; ++i) {
      add(svg, 'line', { x1: LEFT + i * width, y1: Y_PERIOD + 6, x2: LEFT + i * width, y2: Y_LOW,
        stroke: COLOR.faint, 'stroke-dasharray': '2 3' });
    }
    bracket(svg, LEFT, LEFT + width, Y_PERIOD, true, COLOR.axis);
    label(svg, LEFT + width / 2, Y_PERIOD - 6,
      texts.wavePicture.period.replace('{T}', answer.achieved_period_s_text), 'middle', COLOR.axis,
      12);

    // The high time marked once: the first whole stretch after the first
    // period begins, the one phase-correct PWM centres on its restart.
    const percent = answer.achieved_duty_percent_text || '50';
    const words = texts.wavePicture.duty.replace('{P}', percent);
    const high = levels.find(function (level) { return level[2] && level[0] > LEFT; }) ||
      levels.find(function (level) { return level[2]; });
    let middle = LEFT + width / 2;
    if (high) {
      bracket(svg, high[0], high[1], Y_DUTY, false, COLOR.pin);
      middle = (high[0] + high[1]) / 2;
    }
    const half = textWidth(words) / 2;
    label(svg, Math.min(Math.max(middle, LEFT + half), RIGHT - half), Y_DUTY + 18, words,
      'middle', COLOR.pin, 12);
  }

  // Draws the wave's picture into #pin-picture; null or a message leaves
  // it empty.
  function show(answer, texts) {
    const holder = document.getElementById('pin-picture');
    holder.replaceChildren();
    if (!answer || answer.error) return;
    const svg = add(holder, 'svg', { viewBox: '0 0 ' + WIDTH + ' ' + HEIGHT, role: 'img',
      'aria-label': texts.wavePicture.label, 'font-family': 'inherit' });
    const fraction = Number(answer.picture.high) / Number(answer.picture.steps);
    const width = (RIGHT - LEFT) / PERIODS;
    drawCounter(svg, answer, fraction, width, texts);
    const levels = drawPin(svg, answer, fraction, width, texts);
    drawMarks(svg, answer, levels, width, texts);
  }

  Kalvo.wavePicture = { show: show };
})(window.Kalvo = window.Kalvo || {});
