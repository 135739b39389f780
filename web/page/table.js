// Every (timer, prescaler) the core tried, feasible or not, the chosen one
// marked.
(function (Kalvo) {
  'use strict';

  const NONE = '\u2013';

  function cell(row, tag, text, className) {
    const element = document.createElement(tag);
    element.textContent = text;
    if (className) element.className = className;
    row.append(element);
  }

  function show(answer, inputs, texts) {
    const table = document.getElementById('table');
    table.replaceChildren();
    if (answer.error) return;
    const columns = texts.columns;
    const head = table.createTHead().insertRow();
    const names = ['timer', 'prescaler', 'ticks'];
    if (inputs.postscale) names.push('postscale');
    names.push('top', 'period', 'errorCycles', 'errorPpm', 'feasible', 'chosen');
    for (const name of names) cell(head, 'th', columns[name], name);

    const body = table.createTBody();
    for (const row of answer.table) {
      const line = body.insertRow();
      line.className = row.chosen ? 'chosen' : row.feasible ? 'feasible' : 'infeasible';
      const value = function (text) { return row.feasible ? text : NONE; };
      cell(line, 'td', row.key, 'timer');
      cell(line, 'td', String(row.prescaler), 'prescaler');
      cell(line, 'td', row.ticks_text, 'ticks');
      if (inputs.postscale) cell(line, 'td', value(String(row.postscale)), 'postscale');
      // A period that is a divisor alone (the PIT's, the watchdog's) has no TOP.
      cell(line, 'td', row.top_hex ? '0x' + row.top_hex : NONE, 'top');
      cell(line, 'td', value(row.achieved_period_s_text), 'period');
      cell(line, 'td', value(row.error_cycles_text), 'errorCycles');
      cell(line, 'td', value(row.error_ppm_text), 'errorPpm');
      cell(line, 'td', row.feasible ? texts.yes : texts.no, 'feasible');
      cell(line, 'td', row.chosen ? '\u2714 ' + texts.yes : '', 'chosen');
    }
  }

  // A wave row's cells by column, null where it has no value.
  function waveCells(row) {
    return {
      timer: row.key, signal: row.signal, prescaler: row.prescaler, top: row.top,
      frequency: row.achieved_frequency_hz_text, errorPpm: row.error_ppm_text,
      dutySteps: row.duty_steps
    };
  }

  // The wave's rows, as kalvo-cli --table prints them: TOP in decimal, the
  // duty steps for PWM only.
  function showWave(answer, inputs, texts) {
    const table = document.getElementById('table');
    table.replaceChildren();
    if (answer.error) return;
    const columns = texts.waveColumns;
    const pwm = inputs.mode !== 'toggle';
    const names = ['timer', 'signal', 'prescaler', 'top', 'frequency', 'errorPpm'];
    if (pwm) names.push('dutySteps');
    names.push('feasible', 'chosen');
    const head = table.createTHead().insertRow();
    for (const name of names) cell(head, 'th', columns[name], name);

    const body = table.createTBody();
    for (const row of answer.table) {
      const line = body.insertRow();
      line.className = row.chosen ? 'chosen' : row.feasible ? 'feasible' : 'infeasible';
      const cells = waveCells(row);
      for (const name of names.slice(0, pwm ? 7 : 6)) {
        cell(line, 'td', cells[name] === null ? NONE : String(cells[name]), name);
      }
      cell(line, 'td', row.feasible ? texts.yes : texts.no, 'feasible');
      cell(line, 'td', row.chosen ? '\u2714 ' + texts.yes : '', 'chosen');
    }
  }

  Kalvo.table = { show: show, showWave: showWave };
})(window.Kalvo = window.Kalvo || {});
