#!/usr/bin/env bash
# Builds and runs Kalvo's benchmarks and prints one table of figures:
#  - the core: CalcCtcSetting and Generate per call, beside a search that
#    scans every compare value, with heap allocations per call; the timer
#    planner over every timer of the ATmega2560, and with software counts
#    its slowest target found beside a brute force over every count;
#  - Kalvo.exe under Wine beside a bare Win32 dialog built in the same run:
#    time from process start until the dialog shows its text (median of RUNS
#    starts each), exe size, private memory after start.
# Usage: scripts/bench.sh [RUNS]     (RUNS defaults to 21, at least 10)
# Environment: KALVO_BENCH_BUILD (build folder, default build/bench),
# KALVO_BENCH_WINEPREFIX (default /tmp/kalvo-bench-wine-$UID),
# KALVO_BENCH_DISPLAYS (Xvfb display numbers to try, default "95 96 97").
# Benchmarks are not tests: a slow machine gives slow figures, not a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-21}"
if ! [[ "$runs" =~ ^[0-9]+$ ]] || [ "$runs" -lt 10 ]; then
  echo "usage: scripts/bench.sh [RUNS]   (RUNS: 10 or more starts of each program)" >&2
  exit 2
fi

scripts/install-deps.sh test

build="${KALVO_BENCH_BUILD:-build/bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVO_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target kalvo_core_bench kalvo_windows kalvo_startup_bench >/dev/null
# KALVO_CORE_BENCH, KALVO_EXE, KALVO_STARTUP_BENCH_EXE, KALVO_BARE_DIALOG_EXE
source "$build/bench/bench-programs.sh"
for program in "$KALVO_CORE_BENCH" "$KALVO_EXE" "$KALVO_STARTUP_BENCH_EXE" "$KALVO_BARE_DIALOG_EXE"; do
  [ -n "$program" ] && [ -f "$program" ] || { echo "bench: ${program:-a Windows program} was not built" >&2; exit 1; }
done

results="$build/bench/results"
mkdir -p "$results"

echo "bench: core benchmark (5 repetitions, medians)" >&2
"$KALVO_CORE_BENCH" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$results/core.json" --benchmark_out_format=json >/dev/null

echo "bench: start-up under Wine ($runs starts of each program)" >&2
source scripts/lib/wine-env.sh
kalvo_wine_prefix "${KALVO_BENCH_WINEPREFIX:-/tmp/kalvo-bench-wine-$(id -u)}"
# shellcheck disable=SC2086
kalvo_xvfb_start ${KALVO_BENCH_DISPLAYS:-95 96 97}
# Cleans up also when a step failed; the Wine helpers expect no errexit.
trap 'set +e; kalvo_wine_stop; kalvo_xvfb_stop' EXIT
timeout 900 wine "$KALVO_STARTUP_BENCH_EXE" "$runs" \
  "kalvo=$(winepath -w "$KALVO_EXE" 2>/dev/null)" \
  "bare=$(winepath -w "$KALVO_BARE_DIALOG_EXE" 2>/dev/null)" >"$results/startup.txt" ||
  echo "bench: some starts failed (reasons above); the figures leave them out" >&2

strip=x86_64-w64-mingw32-strip
$strip -o "$results/Kalvo.stripped.exe" "$KALVO_EXE"
$strip -o "$results/bare_dialog.stripped.exe" "$KALVO_BARE_DIALOG_EXE"

python3 bench/report.py \
  --core "$results/core.json" --startup "$results/startup.txt" \
  --exe "$KALVO_EXE" "$KALVO_BARE_DIALOG_EXE" \
  --stripped "$results/Kalvo.stripped.exe" "$results/bare_dialog.stripped.exe" \
  --wine "$(wine --version)"
