// Giving the page its inputs the two ways a user does: a link, and the form.
'use strict';

// The query of a link, written the way kalvo-cli's options are (the page's
// documented form), not by the page's own code.
function linkQuery(inputs) {
  const query = new URLSearchParams();
  query.set('mcu', inputs.part);
  query.set('timer', inputs.timer);
  query.set('clock', inputs.clock);
  const period = ['s', 'ms', 'us'].includes(inputs.unit);
  query.set(period ? 'period' : 'freq', inputs.number + inputs.unit);
  if (inputs.postscale) query.set('postscale', '1');
  if (inputs.timerClock) query.set('timer-clock', inputs.timerClock);
  if (inputs.language === 'en') query.set('lang', 'en');
  return '?' + query.toString();
}

// Sets each field as a user would change it, one input event each, in the
// order of the form (the part before its timer, the timer before its
// clock). Part and clock names match without regard to case, as
// kalvo-cli's --mcu and --timer-clock; a clock's frequency after its colon
// goes into its own box.
function fillForm(page, inputs) {
  return page.evaluate(function (inputs) {
    function set(id, apply) {
      const element = document.getElementById(id);
      apply(element);
      element.dispatchEvent(new Event('input', { bubbles: true }));
    }
    set('language', function (e) { e.value = inputs.language; });
    set('part', function (e) {
      const option = Array.from(e.options).find(function (o) {
        return o.value.toLowerCase() === inputs.part.toLowerCase();
      });
      if (!option) throw new Error('no part ' + inputs.part);
      e.value = option.value;
    });
    set('timer', function (e) {
      if (!Array.from(e.options).some(function (o) { return o.value === inputs.timer; })) {
        throw new Error('no timer ' + inputs.timer + ' for ' + inputs.part);
      }
      e.value = inputs.timer;
    });
    if (inputs.timerClock) {
      const [name, hz] = inputs.timerClock.split(':');
      set('timer-clock-select', function (e) {
        const option = Array.from(e.options).find(function (o) {
          return o.value.toLowerCase() === name.toLowerCase();
        });
        if (!option || e.disabled) throw new Error('no timer clock ' + name + ' for ' + inputs.timer);
        e.value = option.value;
      });
      if (hz !== undefined) set('extclk-hz', function (e) { e.value = hz; });
    }
    set('clock', function (e) { e.value = inputs.clock; });
    set('target', function (e) { e.value = inputs.number; });
    set('unit', function (e) { e.value = inputs.unit; });
    set('postscale', function (e) { e.checked = inputs.postscale; });
  }, inputs);
}

// The form as the page holds it now.
function formValues(page) {
  return page.evaluate(function () {
    const value = function (id) { return document.getElementById(id).value; };
    return {
      part: value('part'), timer: value('timer'), clock: value('clock'), number: value('target'),
      unit: value('unit'), postscale: document.getElementById('postscale').checked,
      language: value('language')
    };
  });
}

module.exports = { linkQuery, fillForm, formValues };
