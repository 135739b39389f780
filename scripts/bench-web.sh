#!/usr/bin/env bash
# Prints the web page's figures, measured in headless Chromium: the page's
# weight, navigation to the first answer (served from 127.0.0.1 and opened
# from a file), each keystroke's update, and beside it the core's own time
# per answer in WebAssembly (bench/web/).
# Usage: scripts/bench-web.sh [RUNS]   (page loads per figure, default 21)
# Benchmarks are not tests: a slow machine gives slow figures, not a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-21}"
scripts/install-deps.sh test
scripts/build-web.sh >/dev/null
cmake --build build/web/wasm -j2 --target kalvo_web_answer_bench >/dev/null
source scripts/lib/web-test-deps.sh
kalvo_web_test_deps
node bench/web/page_bench.js build/web/site build/web/wasm/bench/web/kalvo_web_answer_bench.js "$runs"
