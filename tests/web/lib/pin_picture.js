// What the tests read from the pin picture (wave_picture.js): how long
// its pin is drawn high, and the layout faults a look at it would catch.
'use strict';

// The share of the pin path's length along x spent at its upper level.
function highFraction(page) {
  return page.$eval('#pin-picture path.pin', function (pinPath) {
    const points = pinPath.getAttribute('d').match(/[ML][^ML]+/g).map(function (step) {
      return step.slice(1).trim().split(/[ ,]+/).map(Number);
    });
    const high = Math.min(...points.map(function (p) { return p[1]; }));
    let atHigh = 0;
    for (let i = 1; i < points.length; ++i) {
      if (points[i][1] === high && points[i - 1][1] === high) atHigh += points[i][0] - points[i - 1][0];
    }
    return atHigh / (points[points.length - 1][0] - points[0][0]);
  });
}

// What a look at the page would find wrong: the page wider than its window,
// a label of the pin picture outside it.
function waveLayoutFaults(page) {
  return page.evaluate(function () {
    const faults = [];
    if (document.documentElement.scrollWidth > window.innerWidth) {
      faults.push('the page is ' + document.documentElement.scrollWidth + ' px wide');
    }
    const svg = document.querySelector('#pin-picture svg');
    if (!svg) return faults.concat('no pin picture');
    const box = svg.viewBox.baseVal;
    for (const text of svg.querySelectorAll('text')) {
      const b = text.getBBox();
      if (b.x < 0 || b.y < 0 || b.x + b.width > box.width || b.y + b.height > box.height) {
        faults.push('pin picture label "' + text.textContent + '" leaves the picture');
      }
    }
    return faults;
  });
}

module.exports = { highFraction, waveLayoutFaults };
