#!/usr/bin/env bash
# Builds the web page: the core in WebAssembly (Emscripten) and the page's
# files, into build/web/site (index.html and what it loads, nothing else).
# Open build/web/site/index.html in a browser, or serve the folder.
# Environment: KALVO_WEB_BUILD (build folder, default build/web).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${KALVO_WEB_BUILD:-build/web}"
command -v emcmake >/dev/null || {
  echo "build-web: Emscripten is not installed: run scripts/install-deps.sh" >&2
  exit 1
}

emcmake cmake -S . -B "$build/wasm" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DKALVO_WEB_SITE_DIR="$PWD/$build/site" >/dev/null
cmake --build "$build/wasm" -j2
echo "build-web: $build/site/index.html"
