#!/usr/bin/env bash
# Builds the release packages a second time, from a copy of the source tree
# at another path and in another build folder, with the first build's
# SOURCE_DATE_EPOCH, and compares them byte for byte with the first: neither
# the machine's paths nor the time of the build may reach a package.
#   reproducible-test.sh SOURCE_DIR FIRST_DIST WORK_DIR
set -uo pipefail
source_dir="${1:?usage: reproducible-test.sh SOURCE_DIR FIRST_DIST WORK_DIR}"
first="${2:?}"
work="${3:?}"

rm -rf "$work"
mkdir -p "$work/source" || exit 1
# The files of the work tree that git knows or would add, as they are now.
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 cp --parents -t "$work/source") || { echo "FAIL copying the source tree"; exit 1; }

epoch="$(git -C "$source_dir" log -1 --format=%ct)"
# Everything built here, the Windows programs too.
if ! env -u KALVO_PACKAGE_WINDOWS_PROGRAMS \
    SOURCE_DATE_EPOCH="$epoch" KALVO_PACKAGE_BUILD="$work/build" KALVO_DIST="$work/dist" \
    "$work/source/scripts/package.sh"; then
  echo "FAIL the second package build failed"
  exit 1
fi

status=0
for path in "$first"/*; do
  name="$(basename "$path")"
  if cmp "$path" "$work/dist/$name"; then
    echo "same: $name ($(stat -c %s "$path") bytes)"
  else
    echo "FAIL $name differs between the two builds"
    status=1
  fi
done
count="$(find "$work/dist" -type f | wc -l)"
[ "$count" = "$(find "$first" -type f | wc -l)" ] && [ "$count" = 3 ] ||
  { echo "FAIL the builds made $(find "$first" -type f | wc -l) and $count files, not 3"; status=1; }

# Plain words as well: no path of either build inside a package.
mkdir -p "$work/unpacked/zip" "$work/unpacked/deb"
unzip -q "$first"/kalvo-*-windows-x64.zip -d "$work/unpacked/zip" &&
  dpkg-deb -x "$first"/kalvo-cli_*_amd64.deb "$work/unpacked/deb" ||
  { echo "FAIL unpacking the packages"; exit 1; }
for dir in "$source_dir" "$work"; do
  if found="$(grep -rlF "$dir" "$work/unpacked")"; then
    echo "FAIL $dir is written in: $found"
    status=1
  fi
done
exit "$status"
