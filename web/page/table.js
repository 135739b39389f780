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
    if (answer.message) return;
    const columns = texts.columns;
    const head = table.createTHead().insertRow();
    const names = ['timer', 'prescaler', 'ticks'];
    if (inputs.postscale) names.push('postscale');
    names.push('top', 'period', 'errorCycles', 'errorPpm', 'feasible', 'chosen');
    for (const name of names) cell(head, 'th', columns[name], name);

    const body = table.createTBody();
    for (const row of answer.rows) {
      const line = body.insertRow();
      line.className = row.chosen ? 'chosen' : row.feasible ? 'feasible' : 'infeasible';
      const value = function (text) { return row.feasible ? text : NONE; };
      cell(line, 'td', row.timer, 'timer');
      cell(line, 'td', row.prescaler, 'prescaler');
      cell(line, 'td', row.ticks, 'ticks');
      if (inputs.postscale) cell(line, 'td', value(row.postscale), 'postscale');
      cell(line, 'td', value('0x' + row.top), 'top');
      cell(line, 'td', value(row.period), 'period');
      cell(line, 'td', value(row.errorCycles), 'errorCycles');
      cell(line, 'td', value(row.errorPpm), 'errorPpm');
      cell(line, 'td', row.feasible ? texts.yes : texts.no, 'feasible');
      cell(line, 'td', row.chosen ? '\u2714 ' + texts.yes : '', 'chosen');
    }
  }

  // The wave's rows, as kalvo-cli --table prints them: TOP in decimal, the
  // duty steps for PWM only.
  function showWave(answer, inputs, texts) {
    const table = document.getElementById('table');
    table.replaceChildren();
    if (answer.message) return;
    const columns = texts.waveColumns;
    const pwm = inputs.mode !== 'toggle';
    const names = ['timer', 'signal', 'prescaler', 'top', 'frequency', 'errorPpm'];
    if (pwm) names.push('dutySteps');
    names.push('feasible', 'chosen');
    const head = table.createTHead().insertRow();
    for (const name of names) cell(head, 'th', columns[name], name);

    const body = table.createTBody();
    for (const row of answer.rows) {
      const line = body.insertRow();
      line.className = row.chosen ? 'chosen' : row.feasible ? 'feasible' : 'infeasible';
      for (const name of names.slice(0, pwm ? 7 : 6)) {
        cell(line, 'td', row[name] === '' ? NONE : row[name], name);
      }
      cell(line, 'td', row.feasible ? texts.yes : texts.no, 'feasible');
      cell(line, 'td', row.chosen ? '\u2714 ' + texts.yes : '', 'chosen');
    }
  }

  Kalvo.table = { show: show, showWave: showWave };
})(window.Kalvo = window.Kalvo || {});
