// The answer in words: the message, or the chosen setting, its figures and
// the fragment, with Copy and Download; for a wave, its pin and duty too;
// for a measurement, its pin and its resolution across the range.
(function (Kalvo) {
  'use strict';

  function field(id) {
    return document.getElementById(id);
  }

  // "CAPTION: TEXT", as kalvo-cli writes a message on stderr.
  function showMessage(message) {
    const caption = document.createElement('strong');
    caption.textContent = message.caption;
    field('message').replaceChildren(caption, ': ' + message.text);
  }

  // The chosen timer in the page's language, its prescaler and TOP; a
  // period that is a divisor alone (the PIT's, the watchdog's), that many
  // cycles of its clock.
  function chosenParts(answer, texts) {
    if (!answer.top_hex) {
      return [answer.timer_name, texts.periodCycles.replace('{N}', answer.prescaler)];
    }
    return [answer.timer_name, texts.prescaler + ' ' + answer.prescaler, 'TOP 0x' + answer.top_hex];
  }

  function showFigures(answer, texts) {
    const parts = chosenParts(answer, texts);
    if (answer.postscale !== 1) parts.push(texts.softwareCount + ' ' + answer.postscale);
    field('chosen').textContent = parts.join(' \u00B7 ');
    // Only an answer asked for a timer clock of its own names one.
    field('timer-clock').textContent = answer.timer_clock
      ? answer.timer_clock_name + ' ' + answer.timer_clock + ' ' + texts.hertz : '';
    field('wanted').textContent = answer.wanted;
    field('achieved-period').textContent = answer.achieved_period_s_text + ' ' + texts.seconds;
    field('achieved-frequency').textContent =
      answer.achieved_frequency_hz_text + ' ' + texts.hertz;
    field('error').textContent = answer.error_cycles_text + ' ' + texts.cycles + ' \u00B7 ' +
      answer.error_ppm_text + ' ppm';
  }

  // What the chosen timer takes from the board's Arduino core, in the
  // page's words: "analogWrite() on D9, D10; Servo (Timer1)".
  function takesOverText(answer, texts) {
    const uses = answer.takes_over.map(function (use) {
      return texts.takenUses[use.use].replace('{pins}', use.pins);
    });
    return (uses.length ? texts.takesOverText : texts.takesNothing)
      .replace('{uses}', uses.join(texts.takesSeparator)).replace('{timer}', answer.timer_name);
  }

  // Several outputs at once: each one's signal, duty and compare value,
  // "OC1A 25.000000% (OCR1A = 159) · OC1B 75.000000% (OCR1B = 479)".
  function outputsText(answer, texts) {
    return answer.channels.map(function (output) {
      return output.signal + ' ' + output.duty_text + '% (' + output.duty_register + ' = ' +
        output.compare + ')';
    }).join(' \u00B7 ') + ' \u00B7 ' + answer.duty_bits + texts.bits;
  }

  function showWaveFigures(answer, texts) {
    field('chosen').textContent = chosenParts(answer, texts).join(' \u00B7 ');
    // Each output's pin where several are set at once.
    field('pin').textContent = (answer.channels || [answer]).map(function (output) {
      const pin = [output.signal + ' = ' + output.pin];
      if (output.board_pin) pin.push('Arduino ' + output.board_pin);
      return pin.join(' \u00B7 ');
    }).join(' \u00B7 ');
    field('takes-over').textContent = answer.takes_over ? takesOverText(answer, texts) : '';
    const picture = answer.picture;
    const duty = answer.achieved_duty_percent_text;
    field('duty-achieved').textContent = answer.channels
      ? outputsText(answer, texts)
      : duty
        ? duty + '% \u00B7 ' + texts.highFor + ' ' + picture.high + '/' + picture.steps + ' ' +
          texts.steps + ' \u00B7 ' + answer.duty_bits + texts.bits
        : '';
    // A PWM asked by its pulse: the pulse the pin has, and across a range
    // its steps.
    const pulse = [];
    if (answer.pulse_s_text) pulse.push(answer.pulse_s_text + ' ' + texts.seconds);
    if (answer.pulse_range) {
      pulse.push(texts.pulseSteps.replace('{N}', answer.pulse_range.steps)
        .replace('{S}', answer.pulse_range.step_us));
    }
    field('pulse-achieved').textContent = pulse.join(' \u00B7 ');
    // Only an answer asked for the PLL has a timer clock of its own.
    field('timer-clock').textContent = answer.timer_clock
      ? 'PLL ' + answer.timer_clock + ' ' + texts.hertz : '';
    field('wanted').textContent = answer.wanted;
    field('achieved-period').textContent = answer.achieved_period_s_text + ' ' + texts.seconds;
    field('achieved-frequency').textContent =
      answer.achieved_frequency_hz_text + ' ' + texts.hertz;
    field('error').textContent = answer.error_ppm_text + ' ppm';
  }

  // A measurement: the timer, prescaler and count; the pin, its board's
  // name, or the event channel that takes it to a TCB; the tick, the ticks
  // at each end of the range, the longest interval the count holds and
  // the shortest the handler follows, each as the core writes it.
  function showCaptureFigures(answer, texts) {
    const bits = answer.count_bits === 32 ? texts.count32 : texts.count16;
    field('chosen').textContent = answer.timer_name + ' \u00B7 ' + texts.prescaler + ' ' +
      answer.prescaler;
    const pin = [answer.signal ? answer.signal + ' = ' + answer.pin : answer.pin];
    if (answer.board_pin) pin.push('Arduino ' + answer.board_pin);
    if (answer.event_channel !== null) {
      pin.push(texts.eventChannel.replace('{N}', answer.event_channel));
    }
    field('pin').textContent = pin.join(' \u00B7 ');
    field('takes-over').textContent = answer.takes_over ? takesOverText(answer, texts) : '';
    field('tick').textContent = answer.tick_text;
    field('fast-end').textContent = texts.endTicks.replace('{end}', answer.fast_end)
      .replace('{N}', answer.fast_ticks_text);
    field('slow-end').textContent = texts.endTicks.replace('{end}', answer.slow_end)
      .replace('{N}', answer.slow_ticks_text);
    field('count').textContent = bits;
    field('longest').textContent = answer.longest_text;
    field('shortest').textContent = texts.handlerCycles.replace('{T}', answer.shortest_text)
      .replace('{N}', answer.handler_cycles);
  }

  // `mode` is the form's: "interrupt", a wave mode, whose answer has a
  // pin and, in PWM, a duty, or "measure".
  function show(answer, texts, mode) {
    const message = answer.error || null;
    const wave = mode !== undefined && mode !== 'interrupt';
    field('message').hidden = !message;
    field('figures').hidden = !!message;
    field('timing').hidden = !!message;
    field('rows').hidden = !!message;
    for (const element of field('figures').querySelectorAll('.wave, .measure, .target')) {
      element.hidden = !Kalvo.form.shownIn(element.classList, mode || 'interrupt');
    }
    // Only an answer on a board says what it takes over.
    for (const element of field('figures').querySelectorAll('.takes-over')) {
      element.hidden = !wave || !answer.takes_over;
    }
    for (const element of field('figures').querySelectorAll('.timer-clock')) {
      element.hidden = !answer.timer_clock;
    }
    for (const element of field('figures').querySelectorAll('.pulse')) {
      element.hidden = !wave || !answer.pulse_s_text;
    }
    if (message) {
      showMessage(message);
    } else {
      field('message').replaceChildren();
      (mode === 'measure' ? showCaptureFigures : wave ? showWaveFigures : showFigures)(answer,
        texts);
    }
    field('code').textContent = message ? '' : answer.text;
    field('copy').disabled = !!message;
    field('download').disabled = !!message;
    field('copy-status').textContent = '';
  }

  // A refusal above the answer that stays on screen: a measurement's range
  // being typed, which reads as none yet.
  function showKeeping(message) {
    field('message').hidden = false;
    showMessage(message);
  }

  // The clipboard API where the page is a secure context (file://,
  // localhost, https); otherwise the selection and the copy command.
  function copy(texts) {
    const text = field('code').textContent;
    const status = field('copy-status');
    const done = function () { status.textContent = texts.copied; };
    const failed = function () { status.textContent = texts.copyFailed; };
    if (navigator.clipboard && window.isSecureContext) {
      navigator.clipboard.writeText(text).then(done, failed);
      return;
    }
    const range = document.createRange();
    range.selectNodeContents(field('code'));
    const selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    (document.execCommand('copy') ? done : failed)();
  }

  function download(partName) {
    const blob = new Blob([field('code').textContent], { type: 'text/x-csrc' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'kalvo_' + partName.toLowerCase() + '.c';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
  }

  Kalvo.result = { show: show, showKeeping: showKeeping, copy: copy, download: download };
})(window.Kalvo = window.Kalvo || {});
