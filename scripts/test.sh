#!/usr/bin/env bash
# Builds everything and runs every test: core and command-line tests, the
# generated code on a simulated ATmega8, the Windows program under Wine, the
# web page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh

# What the build needs first. The rest (Wine, Chromium, Emscripten, clang,
# lintian, ...: most of a gigabyte on a fresh machine, much of it disk and
# network time) installs while the programs build, and after it the web
# tests' and the second simulator's npm packages (npm may come with it); the
# tests wait for both. On an
# early exit the script waits for them too, rather than leave apt running.
# Its status: 0, or 10 when apt failed (no test can run), or 20 when npm
# failed (the web tests cannot run).
scripts/install-deps.sh test-build
source scripts/lib/web-test-deps.sh
mkdir -p build
{
  scripts/install-deps.sh test >build/test-deps.log 2>&1 || exit 10
  kalvo_web_test_deps >build/web-test-deps.log 2>&1 || exit 20
  kalvo_sim8_deps >>build/web-test-deps.log 2>&1 || exit 20
} &
test_deps=$!
trap 'wait' EXIT

# Debian 13's avr-gcc for the newer parts, made once outside the build tree
# (scripts/lib/avr-trixie.sh; a minute or two of download on a fresh
# machine) while the programs build; the native tests wait for it.
bash scripts/lib/avr-trixie.sh ensure >build/avr-trixie.log 2>&1 &
avr_trixie=$!

kalvo_phase "native configure" cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
kalvo_phase "native build" cmake --build build/native
test_deps_status=0
wait "$test_deps" || test_deps_status=$?
if [ "$test_deps_status" = 10 ]; then
  cat build/test-deps.log >&2
  echo "test: the packages the tests need could not be installed" >&2
  exit 1
fi
cat build/test-deps.log
# Without it every other test still runs; the two that need it fail, saying so.
if ! wait "$avr_trixie"; then
  cat build/avr-trixie.log >&2
  echo "test: Debian 13's avr-gcc could not be made; the newer parts' tests will fail" >&2
else
  cat build/avr-trixie.log
fi
# The tests side by side, one per core: those that share the Wine prefix and
# display, the exe's folder or a build take turns by RESOURCE_LOCK and
# FIXTURES; the longest start first (COST).
(cd build/native && kalvo_phase "native tests" ctest --output-on-failure -j "$(nproc)")

# The core tests again, and a one-minute run of each fuzzer (Generate, the
# planner with targets and counts, kalvo-cli's argv and the page's
# question), built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer; any finding fails.
# A unity build (a few large translation units, about a third faster): the
# native build above already compiles each source on its own.
kalvo_phase "sanitize configure" cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKALVO_SANITIZE=ON -DKALVO_FUZZ=ON -DKALVO_WINDOWS=OFF \
  -DCMAKE_UNITY_BUILD=ON
kalvo_phase "sanitize build" cmake --build build/sanitize --target kalvo_core_tests kalvo_generate_fuzzer kalvo_answer_fuzzer \
  kalvo_cli_fuzzer kalvo_page_fuzzer
# On two cores the fuzzers run two at a time, each on a core of its own,
# and the core tests beside them.
(cd build/sanitize && kalvo_phase "sanitize tests" ctest --output-on-failure -j "$(nproc)" -L 'core|fuzz')

# The web page: the core in WebAssembly, in headless Chromium, against kalvo-cli.
if [ "$test_deps_status" != 0 ]; then
  cat build/web-test-deps.log >&2 || true
  echo "test: the web tests' npm packages could not be installed" >&2
  exit 1
fi
cat build/web-test-deps.log
kalvo_phase "web" scripts/test-web.sh --native-built
