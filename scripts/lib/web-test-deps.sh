# Sourced by the scripts that drive the web page in Chromium and by the
# test run: installs the npm packages of a test folder with npm ci, again
# only when its package-lock.json has changed since. tests/web holds
# puppeteer-core (the browser is Debian's chromium, so nothing is
# downloaded); tests/sim8 holds avr8js, the second AVR simulator.
kalvo_npm_ci() {
  local folder=$1
  local stamp="$folder/node_modules/.kalvo-package-lock.json"
  cmp -s "$folder/package-lock.json" "$stamp" && return 0
  (cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) || return 1
  cp "$folder/package-lock.json" "$stamp"
}
kalvo_web_test_deps() {
  kalvo_npm_ci tests/web
}
kalvo_sim8_deps() {
  kalvo_npm_ci tests/sim8
}
