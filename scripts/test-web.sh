#!/usr/bin/env bash
# Tests the web page in headless Chromium through the DevTools protocol:
# every answer against kalvo-cli (a seeded mix of a few hundred inputs; the
# seed is printed, KALVO_WEB_SEED=N repeats it), typing, Copy, Download,
# links, the keyboard, file://, and screenshots in build/web/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/native -j2 --target kalvo-cli >/dev/null
scripts/build-web.sh
source scripts/lib/web-test-deps.sh
kalvo_web_test_deps

export KALVO_CLI="$PWD/build/native/cli/kalvo-cli"
export KALVO_WEB_SITE="$PWD/build/web/site"
export KALVO_WEB_SCREENSHOTS="$PWD/build/web/screenshots"
node --test tests/web/*.test.js
