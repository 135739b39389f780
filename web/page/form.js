// The inputs: the form's fields, and the same inputs as a link's query
// (mcu, timer, clock, period or freq, postscale, timer-clock, lang; for a
// wave mode, duty or pulse and pulse-range, channel or pin, board and
// pll), which reads like
// kalvo-cli's options:
// ?mcu=ATmega328P&timer=2&clock=16000000&period=1ms
// ?mcu=ATmega4809&timer=rtc&clock=20000000&period=1s&timer-clock=EXTCLK%3A32768
// ?mcu=ATmega328P&timer=any&clock=16000000&freq=25kHz&mode=fast&duty=25&board=uno
// ?mcu=ATmega328P&timer=any&clock=16000000&freq=1kHz&mode=toggle&pin=D3&board=uno
// ?mcu=ATmega328P&timer=any&clock=16000000&freq=50Hz&mode=fast&pulse=1.5ms&pulse-range=1ms%3A2ms
// and for a measurement (mode=measure) capture, range, edge, pin, board and
// noise-canceller in place of the target, as --capture and its options:
// ?mcu=ATmega328P&timer=any&clock=16000000&mode=measure&capture=period&range=50Hz%3A20kHz
(function (Kalvo) {
  'use strict';

  const DEFAULTS = {
    clock: '16000000', number: '1', unit: 'ms', postscale: false, language: 'zh',
    mode: 'interrupt', duty: '50', pulse: '', pulseRange: '', channel: '', pin: '', board: '',
    pll: false, timerClock: '', capture: 'period', range: '50Hz:20kHz', edge: '',
    noiseCanceler: false
  };
  // The wave modes, named as a link names them: --output toggle, --pwm fast,
  // --pwm phase.
  const WAVE_MODES = ['toggle', 'fast', 'phase'];
  function isPwm(mode) {
    return mode === 'fast' || mode === 'phase';
  }
  // A measurement, as --capture names what it measures.
  const MEASURE = 'measure';
  const CAPTURE_KINDS = ['period', 'freq', 'pulse'];

  // Whether an element with `classes` (the form's and the answer's fields)
  // is shown in `mode`: a PWM's only in PWM; otherwise in each mode one of
  // its classes names: "wave" the three wave modes, "measure" a
  // measurement, "interrupt" an interrupt, "target" every mode with a
  // period or frequency.
  function shownIn(classes, mode) {
    if (classes.contains('pwm')) return isPwm(mode);
    return (classes.contains('wave') && WAVE_MODES.includes(mode)) ||
      (classes.contains('measure') && mode === MEASURE) ||
      (classes.contains('interrupt') && mode === 'interrupt') ||
      (classes.contains('target') && mode !== MEASURE);
  }

  function field(id) {
    return document.getElementById(id);
  }

  function partNamed(parts, name) {
    const wanted = String(name || '').toLowerCase();
    return parts.find(function (part) { return part.name.toLowerCase() === wanted; }) || null;
  }

  function boardNamed(boards, name) {
    const wanted = String(name || '').toLowerCase();
    return boards.find(function (board) { return board.name === wanted; }) || null;
  }

  // The core's boards after "none", each by its maker's name for it and
  // sent by its key, as a link and kalvo-cli's --board name it.
  function showBoards(boards) {
    const select = field('board');
    while (select.options.length > 1) select.remove(1);
    for (const board of boards) select.add(new Option(board.label, board.name));
  }

  // The core's channels after the mode's default: OCnA to OCnD of a classic
  // timer, WO0 to WO2 of a TCA.
  function showChannels(channels) {
    const select = field('channel');
    while (select.options.length > 1) select.remove(1);
    for (const channel of channels) select.add(new Option(channel.label, channel.value));
  }

  // The pins some timer reaches in a wave `mode`, from `pins` (the core's
  // list for the board, or the part), each by the board's name and its
  // port pin ("D9 (PB1)"), or its port pin alone, after "any"; keeps
  // `wanted` (any case) where the list has it. A pin chosen stands in for
  // the channel, whose select is hidden then.
  function showPins(pins, mode, wanted) {
    const select = field('wave-pin');
    while (select.options.length > 1) select.remove(1);
    const offered = WAVE_MODES.includes(mode) ? pins.filter(function (pin) {
      return pin.modes.includes(mode);
    }) : [];
    for (const pin of offered) {
      const label = pin.value === pin.port ? pin.port : pin.value + ' (' + pin.port + ')';
      select.add(new Option(label, pin.value));
    }
    const chosen = offered.find(function (pin) {
      return pin.value.toLowerCase() === String(wanted || '').toLowerCase();
    });
    select.value = chosen ? chosen.value : '';
    showFields('channel', WAVE_MODES.includes(mode) && !chosen);
  }

  // Whether one of the part's timers can count its PLL for a wave.
  function hasPll(part) {
    return part.timers.some(function (timer) { return timer.pll; });
  }

  // The pins a measurement reaches, from `list` (the core's for the board
  // or the part: {pins, needed}), by the board's name and its port pin, or
  // the port pin alone; "any" only where the part's own input capture
  // needs no pin named. Keeps `wanted` (any case) where the list has it;
  // otherwise "any", or where a pin is needed the first.
  function showCapturePins(list, wanted) {
    const select = field('capture-pin');
    while (select.options.length > 1) select.remove(1);
    for (const pin of list.pins) {
      select.add(new Option(pin.value === pin.port ? pin.port : pin.value + ' (' + pin.port + ')',
        pin.value));
    }
    select.options[0].hidden = select.options[0].disabled = list.needed;
    const chosen = list.pins.find(function (pin) {
      return pin.value.toLowerCase() === String(wanted || '').toLowerCase();
    });
    const first = list.needed && list.pins.length ? list.pins[0].value : '';
    select.value = chosen ? chosen.value : first;
  }

  // Shows the fields of `mode` and hides the others'; a hidden field is
  // disabled too, so that the keyboard skips it, and read() leaves it out.
  // The PLL choice is a wave's, on `part` only where a timer counts it.
  function showMode(mode, part) {
    const wave = WAVE_MODES.includes(mode);
    for (const element of field('inputs').querySelectorAll(
      '.wave, .interrupt, .pll, .measure, .target')) {
      const shown = element.classList.contains('pll') ? wave && hasPll(part)
        : shownIn(element.classList, mode);
      element.hidden = !shown;
      if (element.matches('input, select')) element.disabled = !shown;
    }
  }

  function showParts(parts) {
    const select = field('part');
    select.replaceChildren();
    // An option with no value has its text for one: a value repeating
    // each name weighed 2.9 KB of the index.html the build writes.
    for (const part of parts) select.add(new Option(part.name));
  }

  // The core's units in the select's two groups, periods and frequencies.
  function showUnits(units) {
    for (const group of field('unit').querySelectorAll('optgroup')) {
      group.replaceChildren();
      for (const unit of units) {
        if (unit.kind === group.dataset.label) group.append(new Option(unit.symbol, unit.name));
      }
    }
  }

  // The part's timers, by the core's names in `language`, and "any"; keeps
  // `wanted` where the part has it, and otherwise picks the part's first
  // timer, the one the core prefers (for a measurement "any": every timer
  // that measures). A timer no simulator runs says so: it is proven by
  // compiling only. The periodic clocks (the RTC, the PIT, the watchdog)
  // are offered for an interrupt only: they drive no pin; a measurement
  // offers the timers that capture.
  function showTimers(part, wanted, texts, language, mode) {
    const select = field('timer');
    select.replaceChildren();
    for (const timer of part.timers) {
      if (timer.periodic && mode !== 'interrupt') continue;
      if (mode === MEASURE && !timer.capture) continue;
      const name = timer.names[language];
      const proof = timer.proof === 'compiled' ? ' (' + texts.compiledOnly + ')' : '';
      select.add(new Option(name + proof, timer.key));
    }
    select.add(new Option(texts.anyTimer, 'any'));
    const values = Array.from(select.options, function (option) { return option.value; });
    select.value = values.includes(wanted) ? wanted : mode === MEASURE ? 'any' : part.timers[0].key;
  }

  // The clocks the chosen timer can count for an interrupt, from the core,
  // its default first; none where it counts only one.
  function timerClocks(part) {
    const key = field('timer').value;
    const timer = part.timers.find(function (row) { return row.key === key; });
    return timer && timer.clocks ? timer.clocks : [];
  }

  function showFields(className, shown) {
    for (const element of field('inputs').querySelectorAll('.' + className)) {
      element.hidden = !shown;
      if (element.matches('input, select')) element.disabled = !shown;
    }
  }

  // The timer clock select, for an interrupt on a timer with clocks of its
  // own, each by the core's name (the system clock in the page's words);
  // keeps `wanted` (--timer-clock's text: "TOSC32K", "extclk:32768", any
  // case) where the timer has it, and otherwise its default. A clock on a
  // pin (EXTCLK) shows the box of its frequency.
  function showTimerClocks(part, mode, wanted, texts) {
    const clocks = mode === 'interrupt' ? timerClocks(part) : [];
    const select = field('timer-clock-select');
    select.replaceChildren();
    for (const clock of clocks) select.add(new Option(clock.name || texts.systemClock, clock.name));
    const colon = wanted.indexOf(':');
    const name = (colon < 0 ? wanted : wanted.slice(0, colon)).toLowerCase();
    const chosen = clocks.find(function (clock) { return clock.name.toLowerCase() === name; }) ||
      clocks[0];
    if (chosen) select.value = chosen.name;
    if (colon >= 0) field('extclk-hz').value = wanted.slice(colon + 1);
    showFields('timer-clocks', clocks.length > 0);
    showFields('extclk', Boolean(chosen && chosen.external));
  }

  // The timer clock as --timer-clock takes it, or '' for the timer's own.
  function timerClockText() {
    const select = field('timer-clock-select');
    if (select.disabled || !select.value) return '';
    const hz = field('extclk-hz');
    return hz.disabled ? select.value : select.value + ':' + hz.value;
  }

  // The duty boxes, one for each output of the timer set at once.
  const DUTY_BOXES = ['duty', 'duty-2', 'duty-3'];

  // The duty as --duty reads it: the first box alone, or with more boxes
  // filled a list of each output's duty, "25,75".
  function dutyText() {
    const more = DUTY_BOXES.slice(1).map(function (id) { return field(id).value.trim(); });
    while (more.length && !more[more.length - 1]) more.pop();
    return more.length ? [field('duty').value].concat(more).join(',') : field('duty').value;
  }

  function read() {
    return {
      part: field('part').value,
      timer: field('timer').value,
      clock: field('clock').value,
      number: field('target').value,
      unit: field('unit').value,
      postscale: field('postscale').checked,
      language: field('language').value,
      mode: field('mode').value,
      board: field('board').value,
      duty: dutyText(),
      // A pulse given asks in place of the duty.
      pulse: field('pulse').value.trim(),
      pulseRange: field('pulse-range').value.trim(),
      // A pin chosen asks in place of the channel; a measurement's pin is
      // its own select's.
      channel: field('channel').disabled ? '' : field('channel').value,
      pin: !field('wave-pin').disabled ? field('wave-pin').value
        : field('capture-pin').disabled ? '' : field('capture-pin').value,
      // Asked only where the choice is shown: a hidden tick asks nothing.
      pll: field('pll').checked && !field('pll').disabled,
      timerClock: timerClockText(),
      capture: field('capture').value,
      range: field('range').value.trim(),
      edge: field('edge').value,
      noiseCanceler: field('noise-canceller').checked
    };
  }

  // Shows `inputs` in the form; a part or timer the core does not know
  // gives way to the default. A board brings its part. `pins` gives the
  // core's pins of a board or part (binding.js), `capturePins` those a
  // measurement reaches.
  function write(inputs, parts, boards, pins, texts, capturePins) {
    const board = boardNamed(boards, inputs.board);
    const part = partNamed(parts, board ? board.part : inputs.part) || parts[0];
    field('part').value = part.name;
    showTimers(part, inputs.timer, texts, inputs.language, inputs.mode);
    showTimerClocks(part, inputs.mode, inputs.timerClock, texts);
    field('clock').value = inputs.clock;
    field('target').value = inputs.number;
    field('unit').value = inputs.unit;
    field('postscale').checked = inputs.postscale;
    field('language').value = inputs.language;
    field('mode').value = inputs.mode;
    field('board').value = board ? board.name : '';
    // A list of duties (a link's duty=25,75) fills a box for each output.
    // The last box keeps any beyond, so that the core sees the list as given.
    const duties = inputs.duty.split(',');
    DUTY_BOXES.forEach(function (id, i) {
      const last = i === DUTY_BOXES.length - 1;
      field(id).value = (last ? duties.slice(i) : duties.slice(i, i + 1)).join(',');
    });
    field('pulse').value = inputs.pulse;
    field('pulse-range').value = inputs.pulseRange;
    field('channel').value = inputs.channel;
    field('pll').checked = inputs.pll;
    field('capture').value = inputs.capture;
    field('range').value = inputs.range;
    field('edge').value = inputs.edge;
    field('noise-canceller').checked = inputs.noiseCanceler;
    showMode(inputs.mode, part);
    showPins(pins(part.name, board ? board.name : ''), inputs.mode, inputs.pin);
    showCapturePins(capturePins(part.name, board ? board.name : ''), inputs.pin);
  }

  // The target of a link: its number and unit, from the spellings of the
  // core's units of that kind, the longest first. A value with no unit the
  // core knows keeps all its text in the number, with the unit the core
  // assumes (ms, Hz), so a bad value reaches the core and gets its message.
  function splitTarget(value, units, kind) {
    const spellings = [];
    let byDefault = '';
    for (const unit of units) {
      if (unit.kind !== kind) continue;
      for (const spelling of unit.spellings) spellings.push([spelling, unit.name]);
      if (unit.byDefault) byDefault = unit.name;
    }
    spellings.sort(function (a, b) { return b[0].length - a[0].length; });
    for (const [suffix, unit] of spellings) {
      if (value.endsWith(suffix)) return { number: value.slice(0, -suffix.length), unit: unit };
    }
    return { number: value, unit: byDefault };
  }

  // The inputs a link's query asks for, with the defaults for what it leaves
  // out or what no select offers (an unknown part is the first part; a timer
  // the part lacks is settled by showTimers(); a board gives its part, as
  // --board does). The texts stay as written.
  function fromQuery(search, parts, units, channels, boards) {
    const query = new URLSearchParams(search);
    const board = boardNamed(boards, query.get('board'));
    const part = partNamed(parts, board ? board.part : query.get('mcu'));
    let target = { number: DEFAULTS.number, unit: DEFAULTS.unit };
    if (query.has('period')) {
      target = splitTarget(query.get('period'), units, 'period');
    } else if (query.has('freq')) {
      target = splitTarget(query.get('freq'), units, 'frequency');
    }
    return {
      part: part ? part.name : parts[0].name,
      timer: query.get('timer') || '',
      clock: query.has('clock') ? query.get('clock') : DEFAULTS.clock,
      number: target.number,
      unit: target.unit,
      postscale: query.get('postscale') === '1',
      language: query.get('lang') === 'en' ? 'en' : DEFAULTS.language,
      mode: WAVE_MODES.concat([MEASURE]).includes(query.get('mode')) ? query.get('mode')
        : DEFAULTS.mode,
      board: board ? board.name : DEFAULTS.board,
      duty: query.has('duty') ? query.get('duty') : DEFAULTS.duty,
      pulse: query.get('pulse') || DEFAULTS.pulse,
      pulseRange: query.get('pulse-range') || DEFAULTS.pulseRange,
      channel: channels.some(function (channel) { return channel.value === query.get('channel'); })
        ? query.get('channel') : DEFAULTS.channel,
      pin: query.get('pin') || DEFAULTS.pin,
      pll: query.get('pll') === '1',
      timerClock: query.get('timer-clock') || DEFAULTS.timerClock,
      capture: CAPTURE_KINDS.includes(query.get('capture')) ? query.get('capture')
        : DEFAULTS.capture,
      range: query.has('range') ? query.get('range') : DEFAULTS.range,
      edge: query.get('edge') === 'falling' ? 'falling' : DEFAULTS.edge,
      noiseCanceler: query.get('noise-canceller') === '1'
    };
  }

  function toQuery(inputs, units) {
    const unit = units.find(function (row) { return row.name === inputs.unit; });
    const query = new URLSearchParams();
    query.set('mcu', inputs.part);
    query.set('timer', inputs.timer);
    query.set('clock', inputs.clock);
    if (inputs.mode !== MEASURE) {
      query.set(unit && unit.kind === 'frequency' ? 'freq' : 'period', inputs.number + inputs.unit);
    }
    if (inputs.mode === MEASURE) {
      query.set('mode', MEASURE);
      query.set('capture', inputs.capture);
      query.set('range', inputs.range);
      if (inputs.edge) query.set('edge', inputs.edge);
      if (inputs.noiseCanceler) query.set('noise-canceller', '1');
      if (inputs.pin) query.set('pin', inputs.pin);
      if (inputs.board) query.set('board', inputs.board);
    } else if (WAVE_MODES.includes(inputs.mode)) {
      query.set('mode', inputs.mode);
      if (isPwm(inputs.mode) && inputs.pulse) {
        query.set('pulse', inputs.pulse);
        if (inputs.pulseRange) query.set('pulse-range', inputs.pulseRange);
      } else if (isPwm(inputs.mode)) {
        query.set('duty', inputs.duty);
      }
      if (inputs.channel) query.set('channel', inputs.channel);
      if (inputs.pin) query.set('pin', inputs.pin);
      if (inputs.board) query.set('board', inputs.board);
      if (inputs.pll) query.set('pll', '1');
    } else {
      if (inputs.postscale) query.set('postscale', '1');
      if (inputs.timerClock) query.set('timer-clock', inputs.timerClock);
    }
    query.set('lang', inputs.language);
    return query.toString();
  }

  Kalvo.form = {
    showParts: showParts,
    showUnits: showUnits,
    showTimers: showTimers,
    showTimerClocks: showTimerClocks,
    showPins: showPins,
    showCapturePins: showCapturePins,
    shownIn: shownIn,
    showChannels: showChannels,
    showBoards: showBoards,
    showMode: showMode,
    partNamed: partNamed,
    boardNamed: boardNamed,
    read: read,
    write: write,
    fromQuery: fromQuery,
    toQuery: toQuery
  };
})(window.Kalvo = window.Kalvo || {});
