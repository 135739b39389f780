# Sourced by the scripts that drive the web page in Chromium: installs the
# npm packages of tests/web (puppeteer-core; the browser is Debian's
# chromium, so nothing is downloaded) with npm ci, again only when
# package-lock.json has changed since.
kalvo_web_test_deps() {
  local folder=tests/web
  local stamp="$folder/node_modules/.kalvo-package-lock.json"
  cmp -s "$folder/package-lock.json" "$stamp" && return 0
  (cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) || return 1
  cp "$folder/package-lock.json" "$stamp"
}
