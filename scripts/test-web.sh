#!/usr/bin/env bash
# Tests the web page in headless Chromium through the DevTools protocol:
# every answer against kalvo-cli (a seeded mix of a few hundred inputs; the
# seed is printed, KALVO_WEB_SEED=N repeats it), typing, Copy, Download,
# links, the keyboard, file://, and screenshots in build/web/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
source scripts/lib/steps.sh
kalvo_step "configuring build/native" cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
kalvo_step "building kalvo-cli" cmake --build build/native -j2 --target kalvo-cli
scripts/build-web.sh
source scripts/lib/web-test-deps.sh
kalvo_web_test_deps

export KALVO_CLI="$PWD/build/native/cli/kalvo-cli"
export KALVO_WEB_SITE="$PWD/build/web/site"
export KALVO_WEB_SCREENSHOTS="$PWD/build/web/screenshots"
node --test tests/web/*.test.js
