#!/usr/bin/env bash
# Builds everything and runs every test: core and command-line tests, the
# generated code on a simulated ATmega8, the Windows program under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/native
(cd build/native && ctest --output-on-failure)
