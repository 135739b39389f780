#!/usr/bin/env bash
# Builds Kalvo and runs kalvo-cli: with no arguments on the default example
# (7372800 Hz, 1000 ms), else with the arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/native --target kalvo-cli >/dev/null

if [ $# -eq 0 ]; then set -- 7372800 1000; fi
exec build/native/cli/kalvo-cli "$@"
