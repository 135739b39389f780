#!/usr/bin/env bash
# Prints the sizes the README quotes, measured on the release packages built
# from this tree (scripts/package.sh, into build/sizes):
#   the web page: every file it loads, uncompressed (the zip's web/ folder,
#     the same files as build/web/site)
#   Kalvo.exe and kalvo-cli.exe: as the Release cross build makes them, and
#     stripped as the zip holds them
#   the zip and the .deb
# Usage: scripts/measure-sizes.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/sizes
KALVO_PACKAGE_BUILD="$build/package" KALVO_DIST="$build/dist" scripts/package.sh
zip="$(ls "$build"/dist/kalvo-*-windows-x64.zip)"
deb="$(ls "$build"/dist/kalvo-cli_*_amd64.deb)"
rm -rf "$build/unzipped"
unzip -q "$zip" -d "$build/unzipped"

bytes() { stat -c %s "$@" | awk '{ total += $1 } END { print total }'; }
# "116463 bytes (113.7 KiB)"
shown() { awk -v n="$1" 'BEGIN { printf "%d bytes (%.1f KiB)", n, n / 1024 }'; }

echo "web page, all files uncompressed: $(shown "$(bytes "$build"/unzipped/web/*)")"
for exe in Kalvo.exe kalvo-cli.exe; do
  echo "$exe, as built / stripped: $(shown "$(bytes "$build/package/windows-programs/$exe")") / $(shown "$(bytes "$build/unzipped/$exe")")"
done
echo "$(basename "$zip"): $(shown "$(bytes "$zip")")"
echo "$(basename "$deb"): $(shown "$(bytes "$deb")")"
