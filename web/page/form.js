// The inputs: the form's fields, and the same inputs as a link's query
// (mcu, timer, clock, period or freq, postscale, lang), which reads like
// kalvo-cli's options: ?mcu=ATmega328P&timer=2&clock=16000000&period=1ms
(function (Kalvo) {
  'use strict';

  const DEFAULTS = { clock: '16000000', number: '1', unit: 'ms', postscale: false, language: 'zh' };

  function field(id) {
    return document.getElementById(id);
  }

  function partNamed(parts, name) {
    const wanted = String(name || '').toLowerCase();
    return parts.find(function (part) { return part.name.toLowerCase() === wanted; }) || null;
  }

  function showParts(parts) {
    const select = field('part');
    select.replaceChildren();
    for (const part of parts) select.add(new Option(part.name, part.name));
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

  // The part's timers and "any"; keeps `wanted` where the part has it, and
  // otherwise picks the part's first timer, the one the core prefers.
  function showTimers(part, wanted, texts) {
    const select = field('timer');
    select.replaceChildren();
    for (const timer of part.timers) {
      select.add(new Option(texts.timerName + timer.number, String(timer.number)));
    }
    select.add(new Option(texts.anyTimer, 'any'));
    const values = Array.from(select.options, function (option) { return option.value; });
    select.value = values.includes(wanted) ? wanted : String(part.timers[0].number);
  }

  function read() {
    return {
      part: field('part').value,
      timer: field('timer').value,
      clock: field('clock').value,
      number: field('target').value,
      unit: field('unit').value,
      postscale: field('postscale').checked,
      language: field('language').value
    };
  }

  // Shows `inputs` in the form; a part or timer the core does not know
  // gives way to the default.
  function write(inputs, parts, texts) {
    const part = partNamed(parts, inputs.part) || parts[0];
    field('part').value = part.name;
    showTimers(part, inputs.timer, texts);
    field('clock').value = inputs.clock;
    field('target').value = inputs.number;
    field('unit').value = inputs.unit;
    field('postscale').checked = inputs.postscale;
    field('language').value = inputs.language;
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
  // the part lacks is settled by showTimers()). The texts stay as written.
  function fromQuery(search, parts, units) {
    const query = new URLSearchParams(search);
    const part = partNamed(parts, query.get('mcu'));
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
      language: query.get('lang') === 'en' ? 'en' : DEFAULTS.language
    };
  }

  function toQuery(inputs, units) {
    const unit = units.find(function (row) { return row.name === inputs.unit; });
    const query = new URLSearchParams();
    query.set('mcu', inputs.part);
    query.set('timer', inputs.timer);
    query.set('clock', inputs.clock);
    query.set(unit && unit.kind === 'frequency' ? 'freq' : 'period', inputs.number + inputs.unit);
    if (inputs.postscale) query.set('postscale', '1');
    query.set('lang', inputs.language);
    return query.toString();
  }

  Kalvo.form = {
    showParts: showParts,
    showUnits: showUnits,
    showTimers: showTimers,
    partNamed: partNamed,
    read: read,
    write: write,
    fromQuery: fromQuery,
    toQuery: toQuery
  };
})(window.Kalvo = window.Kalvo || {});
