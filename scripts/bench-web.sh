#!/usr/bin/env bash
# Prints the web page's figures, measured in headless Chromium: the page's
# weight, navigation to the first answer (served from 127.0.0.1 and opened
# from a file), each keystroke's update, and beside it the core's own time
# per answer in WebAssembly (bench/web/).
# With BEFORE (a git revision), that revision's page is built beside
# (build/bench-web-before) and measured in the same run: the ratios and
# sizes of both, side by side.
# Usage: scripts/bench-web.sh [RUNS] [BEFORE]   (page loads per figure, default 21)
# Benchmarks are not tests: a slow machine gives slow figures, not a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-21}"
scripts/install-deps.sh test
scripts/build-web.sh >/dev/null
cmake --build build/web/wasm -j2 --target kalvo_web_answer_bench >/dev/null
source scripts/lib/web-test-deps.sh
kalvo_web_test_deps
before_site=()
if [ -n "${2:-}" ]; then
  before=build/bench-web-before
  rm -rf "$before"
  mkdir -p "$before/src"
  git archive "$2" | tar -x -C "$before/src"
  (cd "$before/src" && scripts/build-web.sh >/dev/null)
  before_site=("$PWD/$before/src/build/web/site")
fi
node bench/web/page_bench.js build/web/site build/web/wasm/bench/web/kalvo_web_answer_bench.js \
  "$runs" "${before_site[@]}"
