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
  if (inputs.language === 'en') query.set('lang', 'en');
  return '?' + query.toString();
}

// Sets each field as a user would change it, one input event each, in the
// order of the form (the part before its timer). Part names match without
// regard to case, as kalvo-cli's --mcu.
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
