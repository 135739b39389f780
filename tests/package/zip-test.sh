#!/usr/bin/env bash
# The Windows zip of scripts/package.sh: it unpacks to Kalvo.exe,
# kalvo-cli.exe, README.txt and LICENSE.txt (and web/ when the tree builds
# the web page), the programs stripped and importing system DLLs only, the
# README and the tree's LICENSE in Windows text; kalvo-cli.exe from it runs
# under Wine and names the version and the license.
# Run under tests/wine/wine-test.sh with STATE -- (Wine's prefix).
#   zip-test.sh ZIP VERSION SOURCE_DIR UNPACK_DIR NATIVE_KALVO_CLI
set -uo pipefail
usage="usage: zip-test.sh ZIP VERSION SOURCE_DIR UNPACK_DIR NATIVE_KALVO_CLI"
zip="${1:?$usage}" version="${2:?$usage}" source_dir="${3:?$usage}" dir="${4:?$usage}"
native="${5:?$usage}"
here="$(cd "$(dirname "$0")" && pwd)"

status=0
fail() { echo "FAIL $*"; status=1; }

[ "$(basename "$zip")" = "kalvo-$version-windows-x64.zip" ] || fail "zip named $(basename "$zip")"
rm -rf "$dir"
mkdir -p "$dir"
unzip -q "$zip" -d "$dir" || { echo "FAIL unzip $zip"; exit 1; }

expected=$'Kalvo.exe\nLICENSE.txt\nREADME.txt\nkalvo-cli.exe'
[ -x "$source_dir/scripts/build-web.sh" ] && expected+=$'\nweb'
found="$(cd "$dir" && ls -A | LC_ALL=C sort)"
[ "$found" = "$(LC_ALL=C sort <<<"$expected")" ] || fail "the zip holds: $(tr '\n' ' ' <<<"$found")"
if [ -x "$source_dir/scripts/build-web.sh" ]; then
  [ -f "$dir/web/index.html" ] || fail "web/ has no index.html"
fi

for exe in Kalvo.exe kalvo-cli.exe; do
  symbols="$(x86_64-w64-mingw32-nm "$dir/$exe" 2>&1)"
  [[ "$symbols" == *"no symbols"* ]] || fail "$exe is not stripped"
  ! x86_64-w64-mingw32-objdump -h "$dir/$exe" | grep -q '\.debug' || fail "$exe has debug sections"
done
"$here/../wine/check-imports.sh" "$dir/Kalvo.exe" gui || status=1
"$here/../wine/check-imports.sh" "$dir/kalvo-cli.exe" console || status=1

readme="$dir/README.txt"
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "README.txt does not start with a UTF-8 byte order mark"
lines="$(grep -c '' "$readme")"
[ "$lines" -gt 20 ] && [ "$(grep -c $'\r$' "$readme")" = "$lines" ] ||
  fail "README.txt: not every one of its $lines lines ends in CR LF"
for words in "Kalvo $version for Windows" "Kalvo.exe" "kalvo-cli.exe" "kalvo-cli --help" \
             "Source code and building: https://" "LICENSE.txt" "MIT license"; do
  grep -qF "$words" "$readme" || fail "README.txt does not say \"$words\""
done

perl -pe 's/\n/\r\n/' "$source_dir/LICENSE" | cmp -s - "$dir/LICENSE.txt" ||
  fail "LICENSE.txt is not the tree's LICENSE with CR LF line ends"

# Output to files, as kalvo-cli.exe writes them (see tests/wine/cli_exe_test.py).
out="$(mktemp -d)" || exit 1
trap 'rm -rf "$out"' EXIT
wine "$dir/kalvo-cli.exe" --version </dev/null >"$out/version" 2>&1
{ printf 'kalvo-cli %s\r\n' "$version"; "$native" --crlf --version | tail -n +2; } |
  cmp -s - "$out/version" && grep -q '^License: MIT' "$out/version" ||
  fail "kalvo-cli.exe --version says: $(cat -A "$out/version")"
wine "$dir/kalvo-cli.exe" １６００００００ １０００ </dev/null >"$out/exe" 2>&1
"$native" --crlf １６００００００ １０００ >"$out/native" 2>&1
cmp -s "$out/native" "$out/exe" || fail "kalvo-cli.exe 16000000 1000 differs from kalvo-cli --crlf"

[ "$status" = 0 ] && echo "== the zip unpacks; its programs and README are as they should be"
exit "$status"
