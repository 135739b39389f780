#!/usr/bin/env bash
# Tests the web page in headless Chromium through the DevTools protocol:
# every answer against kalvo-cli (a seeded mix of a few hundred inputs; the
# seed is printed, KALVO_WEB_SEED=N repeats it), typing, Copy, Download,
# links, the keyboard, file://, and screenshots in build/web/screenshots.
#   test-web.sh [--native-built]
# --native-built: the caller has just built build/native (scripts/test.sh
# does, before its other tests), so its kalvo-cli is used as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  "") native_built=0 ;;
  --native-built) native_built=1 ;;
  *) echo "usage: scripts/test-web.sh [--native-built]" >&2; exit 2 ;;
esac

scripts/install-deps.sh test
source scripts/lib/steps.sh
if [ "$native_built" = 0 ]; then
  kalvo_step "configuring build/native" cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  kalvo_step "building kalvo-cli" cmake --build build/native -j2 --target kalvo-cli
fi
scripts/build-web.sh
source scripts/lib/web-test-deps.sh
kalvo_web_test_deps

export KALVO_CLI="$PWD/build/native/cli/kalvo-cli"
export KALVO_WEB_SITE="$PWD/build/web/site"
export KALVO_WEB_SCREENSHOTS="$PWD/build/web/screenshots"
# The test files side by side, one per core, each with a Chromium and a
# server of its own (on a free port of 127.0.0.1) and its own scratch folders.
node --test --test-concurrency="$(nproc)" tests/web/*.test.js
