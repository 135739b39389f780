#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Kalvo need, when
# they are missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  # native build, core and command-line tests
  cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev
  # fuzzing and sanitizers
  clang libclang-rt-14-dev
  # the Windows program
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  # running and driving it
  wine xvfb xdotool imagemagick fonts-wqy-microhei fonts-wine
  # proving the generated code on a simulated AVR
  gcc-avr avr-libc binutils-avr libsimavr-dev
  # reading JSON back in tests
  nlohmann-json3-dev python3
  # the web page: the core in WebAssembly, driven in Chromium from Node.js
  emscripten chromium nodejs
  # release packages (scripts/package.sh) and their tests
  zip unzip dpkg-dev lintian man-db
  # scripts/run.sh: is a window manager running?
  x11-utils
)
# Debian's npm, unless the nodejs in use brings its own (NodeSource's does,
# and conflicts with Debian's).
command -v npm >/dev/null || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
  as_root=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  "${missing[@]}" >/dev/null
