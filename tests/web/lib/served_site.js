// One headless Chromium and one static server of the built page, shared by
// every test of a file: started before the first test, closed after the last.
'use strict';

const { launch } = require('./browser');
const { serveFolder } = require('./static_server');

// Returns {browser, server}, both set once the `before` hook has run.
function servedSite(test, folder) {
  const site = { browser: null, server: null };
  test.before(async function () {
    site.browser = await launch();
    site.server = await serveFolder(folder);
  });
  test.after(async function () {
    await site.browser.close();
    await site.server.close();
  });
  return site;
}

module.exports = { servedSite };
