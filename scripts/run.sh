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
source scripts/lib/steps.sh

# The window needs an X display; without one the command line stands in.
display_given() { [ -n "${DISPLAY:-}" ]; }

if [ "${1:-}" = "--web" ]; then
  scripts/install-deps.sh web
  scripts/build-web.sh
  # Port 0: the system picks a free port; the server prints it with the URL.
  exec python3 -u -m http.server --bind 127.0.0.1 --directory build/web/site 0
fi
# Only what this path needs: a compiler for kalvo-cli, and for the window
# also mingw-w64, Wine and the fonts.
if [ $# -eq 0 ] && display_given; then
  scripts/install-deps.sh window
else
  scripts/install-deps.sh cli
fi

# A build of the programs alone, apart from the tests' build/native: it
# needs no GoogleTest, and scripts/test.sh never finds its tests switched
# off. (The Windows programs are cross-built only where mingw-w64 is.)
build=build/run
# Configured once; after that ninja runs cmake again itself when a CMake file changes.
if [ ! -f "$build/build.ninja" ]; then
  kalvo_step "configuring $build" \
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
fi
# KALVO_CLI, KALVO_EXE: where the build puts the two programs.
source "$build/kalvo-programs.sh"

run_cli() {
  kalvo_step "building kalvo-cli" cmake --build "$build" -j2 --target kalvo-cli
  exec "$KALVO_CLI" "$@"
}

[ $# -eq 0 ] || run_cli "$@"

if ! display_given || ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "run: no X display (DISPLAY is unset or cannot be opened), so the Kalvo window cannot open." >&2
  echo "run: here is kalvo-cli, the command-line version, on the default example;" >&2
  echo "run: for your own numbers: scripts/run.sh CLOCK_HZ PERIOD_MS" >&2
  run_cli 7372800 1000
fi

# A build first configured for kalvo-cli alone, before mingw-w64 was
# installed, left Kalvo.exe out: configured again, it finds mingw-w64 now.
if [ -z "$KALVO_EXE" ]; then
  kalvo_step "configuring $build again, for Kalvo.exe" cmake -S . -B "$build"
  source "$build/kalvo-programs.sh"
fi
# Only Kalvo.exe, not the Windows programs of the tests.
[ -n "$KALVO_EXE" ] || { echo "run: this build leaves Kalvo.exe out (no mingw-w64, or KALVO_WINDOWS=OFF)" >&2; exit 1; }
kalvo_step "building Kalvo.exe (cross-built with mingw-w64)" \
  cmake --build "$build" -j2 --target kalvo_windows
[ -f "$KALVO_EXE" ] || { echo "run: $KALVO_EXE was not built" >&2; exit 1; }

# A Wine prefix of Kalvo's own, set up once with the fonts for the Chinese
# texts; the dialog opens as an ordinary window on a desktop with a window
# manager, in a virtual desktop on a bare X server (see scripts/lib/wine-env.sh).
source scripts/lib/wine-env.sh
echo "run: opening Kalvo.exe under Wine (the first time, Wine prepares build/wine-prefix: about 15 s)" >&2
kalvo_wine_prefix "$PWD/build/wine-prefix" --no-desktop || exit 1
kalvo_wine_show "$KALVO_EXE"
