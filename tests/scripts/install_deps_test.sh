#!/usr/bin/env bash
# scripts/install-deps.sh --dry-run: each purpose names what its path needs
# and nothing of the heavier paths (kalvo-cli alone must not pull in Wine,
# Chromium, Emscripten, avr-gcc or lintian); test is all of them; the list is
# sorted and unique; and every package of test is a real Debian package
# name, installed by the time the tests run.
#   install_deps_test.sh INSTALL_DEPS
set -uo pipefail
install_deps="${1:?usage: install_deps_test.sh INSTALL_DEPS}"

status=0
fail() { echo "FAIL $*"; status=1; }

declare -A listed
for purpose in cli window web package test-build test; do
  listed[$purpose]="$("$install_deps" --dry-run "$purpose")" || fail "--dry-run $purpose exits with $?"
  LC_ALL=C sort -u -c <<<"${listed[$purpose]}" 2>/dev/null || fail "$purpose: not sorted and unique"
done

# purpose | packages it must name | extended regular expression none may match
rows=(
  "cli|cmake ninja-build g++|wine|chromium|emscripten|avr|lintian|mingw"
  "window|cmake g++-mingw-w64-x86-64-posix wine xvfb fonts-wqy-microhei|chromium|emscripten|avr|lintian"
  "web|cmake emscripten zopfli node-terser python3|wine|chromium|avr|lintian|mingw"
  "package|cmake emscripten zopfli node-terser g++-mingw-w64-x86-64-posix zip dpkg-dev lintian man-db|wine|chromium|avr"
  "test-build|cmake g++-mingw-w64-x86-64-posix libgtest-dev nlohmann-json3-dev gcc-avr libsimavr-dev debootstrap|wine|chromium|emscripten|lintian|clang"
  "test|libgtest-dev chromium gcc-avr libsimavr-dev debootstrap clang|^$"
)
for row in "${rows[@]}"; do
  IFS='|' read -r purpose wanted forbidden <<<"$row"
  for package in $wanted; do
    grep -qx -- "$package" <<<"${listed[$purpose]}" || fail "$purpose does not name $package"
  done
  unwanted="$(grep -E -- "$forbidden" <<<"${listed[$purpose]}" | tr '\n' ' ')"
  [ -z "$unwanted" ] || fail "$purpose names $unwanted"
done

# test holds every other purpose; several purposes give their union.
union="$(printf '%s\n' "${listed[cli]}" "${listed[window]}" "${listed[web]}" "${listed[package]}" \
  "${listed[test-build]}" | LC_ALL=C sort -u)"
beyond="$(LC_ALL=C comm -23 <(echo "$union") <(echo "${listed[test]}") | tr '\n' ' ')"
[ -z "$beyond" ] || fail "test lacks $beyond"
both="$("$install_deps" --dry-run window web)"
[ "$both" = "$(printf '%s\n' "${listed[window]}" "${listed[web]}" | LC_ALL=C sort -u)" ] ||
  fail "--dry-run window web is not the union of the two"

for args in "--dry-run bogus" "--dry-run --bogus cli"; do
  # shellcheck disable=SC2086
  "$install_deps" $args >/dev/null 2>&1
  code=$?
  [ "$code" = 2 ] || fail "install-deps $args exits with $code, not 2"
done

not_installed="$(while read -r package; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || echo -n "$package "
done <<<"${listed[test]}")"
[ -z "$not_installed" ] || fail "test names packages that are not installed here: $not_installed"

[ "$status" = 0 ] && echo "== install-deps --dry-run: each purpose asks for its own path's packages"
exit "$status"
