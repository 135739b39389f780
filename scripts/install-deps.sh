#!/usr/bin/env bash
# Installs the Debian 12 packages that a purpose needs, when they are
# missing. Runs apt-get as root, or through sudo.
#   scripts/install-deps.sh [--dry-run] PURPOSE...
# PURPOSE is one or more of
#   cli      build and run kalvo-cli            (scripts/run.sh CLOCK PERIOD)
#   window   cli, and Kalvo.exe under Wine      (scripts/run.sh)
#   web      cli, and the web page on 127.0.0.1 (scripts/run.sh --web)
#   package  web, and the release packages      (scripts/package.sh)
#   test-build  what the tests' native build needs: scripts/test.sh installs
#            it first, and the rest of test while that builds
#   test     all of them, and what the tests and benchmarks need
#            (scripts/test.sh, scripts/test-web.sh, scripts/bench*.sh)
# With no PURPOSE it installs for test, everything, as it did before it
# knew purposes, and says so. --dry-run prints the packages of the purposes,
# one a line, sorted, and installs nothing.
# apt's lock: when another apt (or unattended-upgrades) holds it, this waits
# up to 30 minutes, and says that it waits.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/apt-progress.sh"

usage="usage: scripts/install-deps.sh [--dry-run] PURPOSE...   (PURPOSE: cli window web package test-build test)"

# Each purpose's own packages; packages_for adds those of the purposes it builds on.
cli_packages=(cmake ninja-build g++)
# The Windows programs, cross-built: for the window and for the zip.
cross_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
window_packages=(
  "${cross_packages[@]}"
  # opened under Wine, with the fonts its Chinese texts need; is there a
  # display, and does a window manager run on it (xdotool, xprop)?
  wine xvfb xdotool x11-utils fonts-wqy-microhei fonts-wine
)
# The core in WebAssembly; zopfli deflates it and node-terser minifies the
# page's scripts (web/tools/); python3 serves the page.
web_packages=(emscripten zopfli node-terser python3)
# The zip's Windows programs are cross-built; the .deb is made and checked
# with Debian's own tools.
package_packages=("${cross_packages[@]}" zip dpkg-dev lintian man-db)
# What the native build of the tests compiles and links with, and what is
# made beside it.
test_build_packages=(
  "${cross_packages[@]}"
  # core and command-line tests, benchmarks
  googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev python3
  # proving the generated code on a simulated AVR
  gcc-avr avr-libc binutils-avr libsimavr-dev
  # Debian 13's avr-gcc for the newer parts, in a folder of its own
  # (scripts/lib/avr-trixie.sh), made while the tests build
  debootstrap
)
test_packages=(
  # fuzzing and sanitizers
  clang libclang-rt-14-dev
  # the Wine tests' screenshots
  imagemagick
  # the web page driven in Chromium from Node.js
  chromium nodejs
  # unpacking the zip in the package tests
  unzip
)
# Debian's npm, unless the nodejs in use brings its own (NodeSource's does,
# and conflicts with Debian's).
command -v npm >/dev/null || test_packages+=(npm)

# Prints the packages of one purpose and of those it builds on, one a line.
packages_for() {
  case "$1" in
    cli) printf '%s\n' "${cli_packages[@]}" ;;
    window) packages_for cli; printf '%s\n' "${window_packages[@]}" ;;
    web) packages_for cli; printf '%s\n' "${web_packages[@]}" ;;
    # scripts/package.sh puts the web page into the zip.
    package) packages_for web; printf '%s\n' "${package_packages[@]}" ;;
    test-build) packages_for cli; printf '%s\n' "${test_build_packages[@]}" ;;
    test)
      local purpose
      for purpose in window web package test-build; do packages_for "$purpose"; done
      printf '%s\n' "${test_packages[@]}"
      ;;
    *) return 1 ;;
  esac
}

dry_run=false
purposes=()
for arg in "$@"; do
  case "$arg" in
    --dry-run) dry_run=true ;;
    -*) echo "install-deps: unknown option $arg" >&2; echo "$usage" >&2; exit 2 ;;
    *) purposes+=("$arg") ;;
  esac
done
if [ ${#purposes[@]} -eq 0 ]; then
  echo "install-deps: no purpose given, so for test: everything ($usage)" >&2
  purposes=(test)
fi

wanted=()
for purpose in "${purposes[@]}"; do
  list="$(packages_for "$purpose")" || { echo "install-deps: unknown purpose $purpose" >&2; echo "$usage" >&2; exit 2; }
  mapfile -t -O "${#wanted[@]}" wanted <<<"$list"
done
mapfile -t wanted < <(printf '%s\n' "${wanted[@]}" | LC_ALL=C sort -u)

if $dry_run; then
  printf '%s\n' "${wanted[@]}"
  exit 0
fi

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
  as_root=(sudo)
fi
echo "install-deps: for ${purposes[*]}, missing: ${missing[*]} (${#missing[@]})" >&2
kalvo_apt_update "${as_root[@]}"
kalvo_apt_install "${as_root[@]}" -- "${missing[@]}"
