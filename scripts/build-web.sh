#!/usr/bin/env bash
# Builds the web page: the core in WebAssembly (Emscripten) and the page's
# files, into build/web/site (index.html and what it loads, nothing else),
# ready to serve from any static file server or to open from disk.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v emcmake >/dev/null || {
  echo "build-web: Emscripten is not installed: run scripts/install-deps.sh" >&2
  exit 1
}

source scripts/lib/steps.sh

# One large translation unit a target (CMake's unity build), as the release
# programs are built: the release packages carry this page.
# -Oz and link-time optimization: the page carries its WebAssembly, and
# these make it a tenth smaller than -Os, and the page quicker to start.
# The core throws nothing and asks no object its type, so neither
# exceptions nor RTTI: their tables and names weighed 2.4 KB of the wasm.
kalvo_step "configuring the web page's build (Emscripten)" emcmake cmake -S . -B build/web/wasm -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_UNITY_BUILD=ON -DKALVO_WEB_SITE_DIR="$PWD/build/web/site" \
  "-DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz -flto -fno-exceptions -fno-rtti -DNDEBUG" \
  "-DCMAKE_EXE_LINKER_FLAGS_MINSIZEREL=-Oz -flto"
# The folder is made anew from what the page loads today, so that a file it
# no longer loads (an older build's) does not stay and ship with it.
rm -rf build/web/site
kalvo_step "building the web page (the core in WebAssembly)" cmake --build build/web/wasm -j2
echo "build-web: build/web/site/index.html"
