#!/usr/bin/env bash
# Builds Kalvo and runs it.
#   scripts/run.sh          opens the Windows program Kalvo.exe under Wine on
#                           your X display; without a display, runs kalvo-cli
#                           on the default example (7372800 Hz, 1000 ms)
#   scripts/run.sh ARGS...  runs kalvo-cli ARGS... (the window takes no
#                           arguments), e.g. scripts/run.sh 16000000 1000
#   scripts/run.sh --web    builds the web page and serves it on 127.0.0.1,
#                           on a free port it prints, until Ctrl+C
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

if [ "${1:-}" = "--web" ]; then
  scripts/build-web.sh
  # Port 0: the system picks a free port; the server prints it with the URL.
  exec python3 -u -m http.server --bind 127.0.0.1 --directory build/web/site 0
fi

build=build/native

# Runs a build step quietly; shows its output when it fails.
quietly() {
  local log
  log="$("$@" 2>&1)" || { printf '%s\n' "$log" >&2; return 1; }
}

quietly cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# KALVO_CLI, KALVO_EXE: where the build puts the two programs.
source "$build/kalvo-programs.sh"

run_cli() {
  quietly cmake --build "$build" --target kalvo-cli
  exec "$KALVO_CLI" "$@"
}

[ $# -eq 0 ] || run_cli "$@"

if [ -z "${DISPLAY:-}" ] || ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "run: no X display (DISPLAY is unset or cannot be opened), so the Kalvo window cannot open." >&2
  echo "run: here is kalvo-cli, the command-line version, on the default example;" >&2
  echo "run: for your own numbers: scripts/run.sh CLOCK_HZ PERIOD_MS" >&2
  run_cli 7372800 1000
fi

# Only Kalvo.exe, not the Windows programs of the tests.
[ -n "$KALVO_EXE" ] || { echo "run: this build leaves Kalvo.exe out (no mingw-w64, or KALVO_WINDOWS=OFF)" >&2; exit 1; }
quietly cmake --build "$build" --target kalvo_windows
[ -f "$KALVO_EXE" ] || { echo "run: $KALVO_EXE was not built" >&2; exit 1; }

# A Wine prefix of Kalvo's own, set up once with the fonts for the Chinese
# texts; the dialog opens as an ordinary window on a desktop with a window
# manager, in a virtual desktop on a bare X server (see scripts/lib/wine-env.sh).
source scripts/lib/wine-env.sh
kalvo_wine_prefix "$PWD/build/wine-prefix" --no-desktop || exit 1
kalvo_wine_show "$KALVO_EXE"
