// Joins the page: loads the core, fills the form from the link, and answers
// again on every change, writing the inputs back into the address.
(function (Kalvo) {
  'use strict';

  // How long the address waits for the typing to pause: browsers refuse a
  // page that rewrites its address hundreds of times in a few seconds.
  const ADDRESS_DELAY_MS = 150;

  let core = null;
  let addressTimer = 0;

  function field(id) {
    return document.getElementById(id);
  }

  function textsOf(inputs) {
    return Kalvo.uiTexts[inputs.language];
  }

  function showLanguage(texts) {
    document.documentElement.lang = texts.htmlLang;
    document.title = texts.title;
    for (const element of document.querySelectorAll('[data-text]')) {
      element.textContent = texts[element.dataset.text];
    }
    field('code').dataset.empty = texts.noCode;
    for (const group of document.querySelectorAll('optgroup[data-label]')) {
      group.label = texts[group.dataset.label];
    }
  }

  function writeAddress(inputs) {
    clearTimeout(addressTimer);
    addressTimer = setTimeout(function () {
      try {
        history.replaceState(null, '', '?' + Kalvo.form.toQuery(inputs, core.units));
      } catch (error) {
        // A browser that keeps a page opened from a file from changing its
        // address loses only the link, not the answer.
      }
    }, ADDRESS_DELAY_MS);
  }

  // Reads the form, asks the core once and shows the answer. The measure
  // "kalvo-update" (only the last one is kept) lets a benchmark time each
  // update (scripts/bench-web.sh).
  // The last measurement answered: while its range is being typed, and
  // reads as no range yet, the answer stays and the refusal shows above it.
  let lastMeasure = null;

  // `typedIn` is the id of the control an input came from, if any.
  function update(typedIn) {
    performance.clearMarks('kalvo-update-start');
    performance.clearMeasures('kalvo-update');
    performance.mark('kalvo-update-start');
    const inputs = Kalvo.form.read();
    const texts = textsOf(inputs);
    const wave = inputs.mode !== 'interrupt';
    field('tagline').textContent = texts.taglines[inputs.mode];
    const answer = core.ask(inputs);
    if (answer.invalid) throw new Error('the form sent an unknown ' + answer.invalid);
    if (inputs.mode === 'measure' && answer.error && typedIn === 'range' && lastMeasure) {
      Kalvo.result.showKeeping(answer.error);
      return;
    }
    lastMeasure = inputs.mode === 'measure' && !answer.error ? answer : null;
    Kalvo.result.show(answer, texts, inputs.mode);
    if (inputs.mode === 'measure') {
      // A measurement tries no table of settings; its picture is its own.
      field('rows').hidden = true;
      field('table').replaceChildren();
      Kalvo.capturePicture.show(answer, inputs, texts);
      Kalvo.wavePicture.show(null, texts);
    } else if (wave) {
      Kalvo.table.showWave(answer, inputs, texts);
      // The counter picture is the interrupt's; the pin's draws its own.
      field('picture').replaceChildren();
      Kalvo.wavePicture.show(answer, texts);
    } else {
      Kalvo.table.show(answer, inputs, texts);
      Kalvo.picture.show(answer, texts);
      Kalvo.wavePicture.show(null, texts);
    }
    writeAddress(inputs);
    performance.measure('kalvo-update', 'kalvo-update-start');
  }

  function onInput(event) {
    const inputs = Kalvo.form.read();
    const id = event.target.id;
    if (id === 'language') showLanguage(textsOf(inputs));
    // A board has its part; another part leaves the board behind.
    if (id === 'board' && inputs.board) {
      field('part').value = Kalvo.form.boardNamed(core.boards, inputs.board).part;
    } else if (id === 'part' && inputs.board &&
               Kalvo.form.boardNamed(core.boards, inputs.board).part !== inputs.part) {
      field('board').value = '';
    }
    // The mode's fields, and the PLL choice of a part whose timer has one.
    if (id === 'mode' || id === 'part' || id === 'board') {
      Kalvo.form.showMode(inputs.mode, Kalvo.form.partNamed(core.parts, field('part').value));
    }
    // The timer list names the part's timers, in the page's language, the
    // periodic clocks for an interrupt only; the timer clock select the
    // chosen timer's clocks.
    const part = Kalvo.form.partNamed(core.parts, field('part').value);
    if (id === 'part' || id === 'board' || id === 'language' || id === 'mode') {
      Kalvo.form.showTimers(part, inputs.timer, textsOf(inputs), inputs.language, inputs.mode);
    }
    if (['part', 'board', 'language', 'mode', 'timer', 'timer-clock-select'].includes(id)) {
      Kalvo.form.showTimerClocks(part, inputs.mode, inputs.timerClock, textsOf(inputs));
    }
    // The pins the mode reaches on the board, or the part; a pin chosen
    // hides the channel. A measurement's pins are those a capture reaches.
    if (['part', 'board', 'mode', 'wave-pin'].includes(id)) {
      Kalvo.form.showPins(core.pins(part.name, field('board').value), inputs.mode,
        field('wave-pin').value);
    }
    if (id === 'part' || id === 'board') {
      Kalvo.form.showCapturePins(core.capturePins(part.name, field('board').value),
        field('capture-pin').value);
    }
    update(id);
  }

  // The language whose texts the page as built holds (tools/prerender.js
  // names it in the question it answered), or null for the page as
  // written, which holds none.
  function builtLanguage() {
    const meta = Array.from(document.querySelectorAll('meta[name]')).find(function (element) {
      return element.getAttribute('name') === 'kalvo-prerendered';
    });
    const question = meta ? meta.getAttribute('content') : '';
    return question ? new URLSearchParams(question).get('lang') : null;
  }

  // A page that shows the answer written into it at build time (start.js)
  // goes on from its form as it stands, which the user may have changed
  // since; otherwise the form is the link's.
  function start(loaded) {
    core = loaded;
    const inputs = document.documentElement.classList.contains('prerendered')
      ? Kalvo.form.read()
      : Kalvo.form.fromQuery(location.search, core.parts, core.units, core.channels, core.boards);
    // The page as built holds the lists (tools/prerender.js, from this same
    // core): filling them again would only delay a link's first answer.
    if (field('part').options.length === 0) {
      Kalvo.form.showParts(core.parts);
      Kalvo.form.showUnits(core.units);
      Kalvo.form.showChannels(core.channels);
      Kalvo.form.showBoards(core.boards);
    }
    // Writing the texts of the language the page holds again would only
    // delay a link's first answer.
    if (inputs.language !== builtLanguage()) showLanguage(textsOf(inputs));
    Kalvo.form.write(inputs, core.parts, core.boards, core.pins, textsOf(inputs),
      core.capturePins);
    const form = field('inputs');
    form.addEventListener('input', onInput);
    form.addEventListener('submit', function (event) { event.preventDefault(); });
    field('language').addEventListener('input', onInput);
    field('copy').addEventListener('click', function () {
      Kalvo.result.copy(textsOf(Kalvo.form.read()));
    });
    field('download').addEventListener('click', function () {
      Kalvo.result.download(Kalvo.form.read().part);
    });
    update();
    if (!performance.getEntriesByName('kalvo-first-answer').length) {
      performance.mark('kalvo-first-answer');
    }
    document.body.classList.add('ready');
  }

  // The page may still be being read (start.js loads the scripts at once
  // for a page that has to compute its first answer).
  function parsed() {
    if (document.readyState !== 'loading') return Promise.resolve();
    return new Promise(function (resolve) {
      document.addEventListener('DOMContentLoaded', resolve, { once: true });
    });
  }

  // The promise of the first answer, for tools/prerender.js.
  Kalvo.started = Promise.all([Kalvo.binding.load(), parsed()]).then(function (loaded) {
    start(loaded[0]);
  }).catch(function (error) {
    const message = field('message');
    document.body.classList.add('failed');
    message.hidden = false;
    message.textContent = 'Kalvo: ' + error.message;
    throw error;
  });
})(window.Kalvo = window.Kalvo || {});
