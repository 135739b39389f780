// The timing picture: the counter climbing from 0 to TOP and restarting,
// the compare-match interrupt at each restart, and the wanted period beside
// the achieved one, with the ends magnified when the error is too small to
// see. Drawn from the core's numbers; every figure written is the core's text.
(function (Kalvo) {
  'use strict';

  const WIDTH = 760;
  const HEIGHT = 290;
  const LEFT = 118;
  const RIGHT = 744;
  const Y_LABEL = 22;      // the interrupts' words
  const Y_TOP = 56;        // the counter at TOP
  const Y_ZERO = 146;      // the counter at 0, and the time axis
  const Y_WANTED = 168;
  const Y_ACHIEVED = 194;
  const BAR = 18;
  const Y_ERROR = 238;
  const BREAK = 40;        // the gap that stands for the interrupts left out
  const STAIRS = 24;       // up to this many ticks a period, draw each one
  const COLOR = {
    axis: '#5c6670', counter: '#1b64c8', interrupt: '#d9480f', wanted: '#2b8a3e',
    achieved: '#1b64c8', text: Kalvo.svg.TEXT, faint: '#c4ccd4', tick: '#e8590c'
  };

  const add = Kalvo.svg.add;
  const label = Kalvo.svg.label;
  const textWidth = Kalvo.svg.textWidth;

  // The timer periods drawn: a run of K interrupts up to 4 in full; a longer
  // one as its first two and last two around a break. K = 1 shows three
  // periods so the restart can be seen; the run is the first.
  function layout(postscale) {
    const periods = postscale === 1 ? 3 : Math.min(postscale, 4);
    const broken = postscale > 4;
    const width = (RIGHT - LEFT - (broken ? BREAK : 0)) / periods;
    const starts = [];
    for (let i = 0; i < periods; ++i) starts.push(LEFT + i * width + (broken && i >= 2 ? BREAK : 0));
    return { periods: periods, broken: broken, width: width, starts: starts,
      runEnd: starts[Math.min(postscale, periods) - 1] + width };
  }

  function counterPath(top, shape) {
    const ticks = top + 1;
    const height = Y_ZERO - Y_TOP;
    const level = function (value) { return Y_ZERO - (top === 0 ? 0 : height * value / top); };
    let path = '';
    shape.starts.forEach(function (start, i) {
      const end = start + shape.width;
      const joined = i > 0 && !(shape.broken && i === 2);
      path += (joined ? 'L' : 'M') + start.toFixed(1) + ' ' + Y_ZERO;
      if (ticks <= STAIRS) {
        const tick = shape.width / ticks;
        for (let value = 0; value < ticks; ++value) {
          path += 'L' + (start + tick * value).toFixed(1) + ' ' + level(value).toFixed(1) +
                  'L' + (start + tick * (value + 1)).toFixed(1) + ' ' + level(value).toFixed(1);
        }
      } else {
        path += 'L' + end.toFixed(1) + ' ' + Y_TOP;
      }
      path += 'L' + end.toFixed(1) + ' ' + Y_ZERO;
    });
    return path;
  }

  function drawCounter(svg, answer, shape, texts) {
    add(svg, 'line', { x1: LEFT, y1: Y_TOP, x2: RIGHT, y2: Y_TOP, stroke: COLOR.faint,
      'stroke-dasharray': '4 4' });
    add(svg, 'line', { x1: LEFT, y1: Y_ZERO, x2: RIGHT + 8, y2: Y_ZERO, stroke: COLOR.axis });
    add(svg, 'line', { x1: LEFT, y1: Y_TOP - 8, x2: LEFT, y2: Y_ZERO, stroke: COLOR.axis });
    label(svg, LEFT - 8, Y_TOP + 4, 'TOP 0x' + answer.top_hex, 'end');
    label(svg, LEFT - 8, Y_ZERO + 4, '0', 'end');
    label(svg, LEFT - 8, (Y_TOP + Y_ZERO) / 2 + 4, texts.picture.counter, 'end', COLOR.axis, 12);
    add(svg, 'path', { d: counterPath(answer.top, shape), fill: 'none', stroke: COLOR.counter,
      'stroke-width': 2, 'stroke-linejoin': 'round' });
    drawBreak(svg, shape);
  }

  // The interrupts left out of a long run, as a break in the time axis.
  function drawBreak(svg, shape) {
    if (!shape.broken) return;
    const middle = shape.starts[2] - BREAK / 2;
    for (const offset of [-5, 5]) {
      add(svg, 'line', { x1: middle + offset - 4, y1: Y_ZERO + 7, x2: middle + offset + 4,
        y2: Y_ZERO - 7, stroke: COLOR.axis, 'stroke-width': 1.5 });
    }
    label(svg, middle, (Y_TOP + Y_ZERO) / 2 + 5, '\u22EF', 'middle', COLOR.axis, 18);
  }

  // A period that is a divisor alone (the PIT's, the watchdog's: bits 0)
  // has no counter the firmware sees and no TOP: each period is drawn as
  // a span of the timer clock's cycles, the first one labelled.
  function drawDivider(svg, answer, shape, texts) {
    const middle = (Y_TOP + Y_ZERO) / 2;
    add(svg, 'line', { x1: LEFT, y1: Y_ZERO, x2: RIGHT + 8, y2: Y_ZERO, stroke: COLOR.axis });
    label(svg, LEFT - 8, middle + 4, answer.timer_clock_name, 'end', COLOR.axis, 12);
    shape.starts.forEach(function (start) {
      const end = start + shape.width;
      add(svg, 'path', { d: 'M' + (start + 3) + ' ' + (middle - 6) + 'v12M' + (start + 3) + ' ' +
        middle + 'H' + (end - 3) + 'M' + (end - 3) + ' ' + (middle - 6) + 'v12',
      fill: 'none', stroke: COLOR.counter, 'stroke-width': 2 });
    });
    const words = texts.picture.divisor.replace('{N}', answer.prescaler)
      .replace('{clock}', answer.timer_clock_name);
    label(svg, shape.starts[0] + shape.width / 2, middle - 12, words, 'middle', COLOR.counter, 12);
    drawBreak(svg, shape);
  }

  // A marker at each restart; the one where the user's code runs stands out.
  function drawInterrupts(svg, answer, shape, texts) {
    const postscale = answer.postscale;
    shape.starts.forEach(function (start, i) {
      const x = start + shape.width;
      const last = postscale > 1 && x === shape.runEnd;
      const color = last ? COLOR.interrupt : COLOR.tick;
      add(svg, 'line', { x1: x, y1: Y_LABEL + 8, x2: x, y2: Y_ZERO, stroke: color,
        'stroke-dasharray': last ? '' : '3 3', 'stroke-width': last ? 1.5 : 1 });
      add(svg, 'path', { d: 'M' + (x - 5) + ' ' + (Y_LABEL + 8) + 'l5 8l5 -8z', fill: color });
      if (i === 0 && !last) label(svg, x, Y_LABEL, texts.picture.interrupt, 'middle', color, 12);
      if (last) {
        const words = texts.picture.codeRuns.replace('{K}', answer.postscale);
        label(svg, Math.min(x, RIGHT - textWidth(words) / 2), Y_LABEL, words, 'middle', color, 12);
      }
    });
  }

  function drawBar(svg, y, width, color, dashed, name, words) {
    label(svg, LEFT - 8, y + 13, name, 'end', color);
    add(svg, 'rect', { x: LEFT, y: y, width: Math.max(width, 1), height: BAR, rx: 2,
      fill: dashed ? '#ffffff' : color, 'fill-opacity': dashed ? 1 : 0.9, stroke: color,
      'stroke-dasharray': dashed ? '5 3' : '' });
    const inside = textWidth(words) + 12 < width;
    label(svg, inside ? LEFT + 6 : LEFT + width + 6, y + 13, words, 'start',
      inside && !dashed ? '#ffffff' : COLOR.text);
  }

  // 10^n as "10" and superscript digits.
  function power(exponent) {
    const superscript = '\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079';
    return '10' + String(exponent).split('').map(function (d) { return superscript[d]; }).join('');
  }

  // The two ends side by side, magnified by a power of ten until they are
  // 25 to 250 units apart.
  function drawZoom(svg, difference, wantedLonger, texts) {
    const exponent = Math.ceil(Math.log10(25 / difference));
    const apart = difference * Math.pow(10, exponent);
    const x0 = 470;
    const middle = x0 + 140;
    const achievedEnd = middle + (wantedLonger ? -apart / 2 : apart / 2);
    const wantedEnd = middle + (wantedLonger ? apart / 2 : -apart / 2);
    label(svg, x0, Y_ERROR, texts.picture.zoom.replace('{M}', power(exponent)), 'start',
      COLOR.axis, 12);
    add(svg, 'rect', { x: x0, y: Y_ERROR + 10, width: wantedEnd - x0, height: 12, fill: '#ffffff',
      stroke: COLOR.wanted, 'stroke-dasharray': '5 3' });
    add(svg, 'rect', { x: x0, y: Y_ERROR + 28, width: achievedEnd - x0, height: 12,
      fill: COLOR.achieved, 'fill-opacity': 0.9 });
    for (const [x, color] of [[wantedEnd, COLOR.wanted], [achievedEnd, COLOR.achieved]]) {
      add(svg, 'line', { x1: x, y1: Y_ERROR + 6, x2: x, y2: Y_ERROR + 46, stroke: color });
    }
  }

  function drawPeriods(svg, answer, shape, texts) {
    const picture = answer.picture;
    const run = shape.runEnd - LEFT;
    const wanted = run * Number(picture.wanted_cycles) / Number(picture.cycles);
    drawBar(svg, Y_WANTED, wanted, COLOR.wanted, true, texts.picture.wanted, answer.wanted);
    drawBar(svg, Y_ACHIEVED, run, COLOR.achieved, false, texts.picture.achieved,
      answer.achieved_period_s_text + ' ' + texts.seconds);
    add(svg, 'line', { x1: LEFT + wanted, y1: Y_WANTED - 4, x2: LEFT + wanted,
      y2: Y_ACHIEVED + BAR + 4, stroke: COLOR.wanted, 'stroke-dasharray': '2 2' });

    label(svg, LEFT - 8, Y_ERROR, texts.picture.error, 'end');
    label(svg, LEFT, Y_ERROR,
      answer.error_cycles_text + ' ' + texts.cycles + ' \u00B7 ' + answer.error_ppm_text + ' ppm');
    const difference = Math.abs(wanted - run);
    if (picture.exact) {
      label(svg, LEFT, Y_ERROR + 22, texts.picture.exact, 'start', COLOR.axis, 12);
    } else if (difference > 0 && difference < 3) {
      // An error below a double's precision (0.0001 ppm of a 1 ms period)
      // leaves the two ends one length: there is nothing to magnify, and
      // the label above already gives the error.
      drawZoom(svg, difference, wanted > run, texts);
    }
  }

  // Draws the answer's picture into #picture; a message leaves it empty.
  function show(answer, texts) {
    const holder = document.getElementById('picture');
    holder.replaceChildren();
    if (answer.error) return;
    const divider = answer.picture.bits === 0;
    const svg = add(holder, 'svg', { viewBox: '0 0 ' + WIDTH + ' ' + HEIGHT, role: 'img',
      'aria-label': divider ? texts.picture.dividerLabel : texts.picture.label,
      'font-family': 'inherit' });
    const shape = layout(answer.postscale);
    (divider ? drawDivider : drawCounter)(svg, answer, shape, texts);
    drawInterrupts(svg, answer, shape, texts);
    drawPeriods(svg, answer, shape, texts);
  }

  Kalvo.picture = { show: show };
})(window.Kalvo = window.Kalvo || {});
