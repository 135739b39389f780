#!/usr/bin/env bash
# The Debian package of scripts/package.sh: its fields and files; installed
# with dpkg into a scratch root, kalvo-cli runs and names the version and
# the license, its copyright file holds the tree's LICENSE, its man page
# reads without warnings; removed, it leaves no file behind.
#   deb-test.sh DEB VERSION NATIVE_KALVO_CLI
set -uo pipefail
usage="usage: deb-test.sh DEB VERSION NATIVE_KALVO_CLI"
deb="${1:?$usage}" version="${2:?$usage}" native="${3:?$usage}"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"

status=0
fail() { echo "FAIL $*"; status=1; }

[ "$(basename "$deb")" = "kalvo-cli_${version}_amd64.deb" ] || fail "package named $(basename "$deb")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kalvo-cli ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = electronics ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" == *"<"*"@"*">" ]] || fail "Maintainer: $(field Maintainer)"
[ "$(field Description | wc -l)" -gt 5 ] || fail "Description is short: $(field Description)"
# kalvo-cli links the C and C++ runtimes dynamically, as Debian programs do.
for library in libc6 libstdc++6; do
  [[ ", $(field Depends)" == *", $library (>= "* ]] || fail "Depends lacks $library: $(field Depends)"
done

expected="./usr/bin/kalvo-cli
./usr/share/doc/kalvo-cli/changelog.gz
./usr/share/doc/kalvo-cli/copyright
./usr/share/man/man1/kalvo-cli.1.gz"
files="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)"
[ "$files" = "$expected" ] || fail "the package holds: $(tr '\n' ' ' <<<"$files")"
owners="$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)"
[ "$owners" = root/root ] || fail "files owned by: $owners"

root="$(mktemp -d)" || exit 1
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The scratch root has no libc6 to satisfy Depends; the host's libraries run it.
dpkg=(dpkg --root="$root" --log=/dev/null --force-not-root --force-depends)
if ! "${dpkg[@]}" -i "$deb" >"$root/dpkg.log" 2>&1; then
  cat "$root/dpkg.log"
  echo "FAIL dpkg --root -i $deb"
  exit 1
fi
[[ "$("${dpkg[@]}" -s kalvo-cli 2>&1)" == *"Status: install ok installed"* ]] ||
  fail "dpkg does not list kalvo-cli as installed"

cli="$root/usr/bin/kalvo-cli"
said="$("$cli" --version)"
[ "$(head -n 1 <<<"$said")" = "kalvo-cli $version" ] && [[ "$(sed -n 2p <<<"$said")" == "License: MIT"* ]] ||
  fail "kalvo-cli --version says: $said"
cmp -s <("$native" 7372800 1000) <("$cli" 7372800 1000) ||
  fail "the installed kalvo-cli 7372800 1000 differs from the one built for the tests"

# Debian's machine-readable format, the Expat license in full: LICENSE's
# text from its permission sentence on, one space in, empty lines as " .".
copyright="$root/usr/share/doc/kalvo-cli/copyright"
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "copyright is not in the machine-readable format: $(head -n 1 "$copyright")"
grep -qx "Copyright: 2026 The Kalvo developers" "$copyright" || fail "copyright names no holder"
[ "$(grep -c '^License: Expat$' "$copyright")" = 2 ] ||
  fail "copyright lacks Files: * under Expat, or the Expat License paragraph"
license_text="$(sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" | sed -e 's/^$/./' -e 's/^/ /')"
[ "$(sed -n '/^ Permission is hereby granted/,$p' "$copyright")" = "$license_text" ] ||
  fail "copyright's License paragraph is not LICENSE's text"

page="$root/usr/share/man/man1/kalvo-cli.1.gz"
shown="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$root/man-warnings")" ||
  fail "man -l $page failed"
[ ! -s "$root/man-warnings" ] || fail "man warns: $(cat "$root/man-warnings")"
grep -q "kalvo-cli - AVR" <<<"$shown" || fail "the man page has no NAME line"
grep -q "^Kalvo $version  " <<<"$shown" || fail "the man page's footer does not name Kalvo $version"
grep -q -- "--version" <<<"$shown" || fail "the man page does not describe --version"
grep -q "MIT license" <<<"$shown" || fail "the man page does not name the license"

"${dpkg[@]}" -r kalvo-cli >"$root/dpkg.log" 2>&1 || { cat "$root/dpkg.log"; fail "dpkg --root -r kalvo-cli"; }
left="$(find "$root/usr" -type f 2>/dev/null)"
[ -z "$left" ] || fail "left after removal: $left"

[ "$status" = 0 ] && echo "== kalvo-cli installs, runs, shows its man page and goes again"
exit "$status"
