# The Windows zip of scripts/package.sh: source this file, then call
#   kalvo_windows_zip PROGRAMS WEB ROOT ZIP
# PROGRAMS holds Kalvo.exe and kalvo-cli.exe as the cross build installed
# them (the zip adds README.txt and LICENSE.txt); WEB is the web page's
# folder, or empty for none; ROOT is a scratch folder for the zip's contents.
# Needs KALVO_VERSION and SOURCE_DATE_EPOCH (and TZ=UTC: zip stores local
# times).

kalvo_windows_zip() {
  local programs="$1" web="$2" root="$3" zip="$4" here web_text=""
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  rm -rf "$root"
  mkdir -p "$root"
  x86_64-w64-mingw32-strip -o "$root/Kalvo.exe" "$programs/Kalvo.exe"
  x86_64-w64-mingw32-strip -o "$root/kalvo-cli.exe" "$programs/kalvo-cli.exe"
  if [ -n "$web" ]; then
    cp -R "$web" "$root/web"
    web_text=$'\nweb\\index.html\n    The same calculator as a web page: open it in a browser, from this\n    folder or from any web server.\n'
  fi
  # Windows text: CR LF line ends, and a byte order mark, without which
  # older Notepads read UTF-8 in the ANSI code page.
  VERSION="$KALVO_VERSION" WEB="$web_text" perl -pe \
    's/^/\x{EF}\x{BB}\x{BF}/ if $. == 1;
     s/\@VERSION\@/$ENV{VERSION}/g; s/^\@WEB\@\n/$ENV{WEB}/; s/\r?\n/\r\n/g' \
    "$here/packaging/windows/README.txt.in" >"$root/README.txt"
  # The licence, as Windows text too (plain ASCII, so no byte order mark).
  perl -pe 's/\r?\n/\r\n/' "$here/LICENSE" >"$root/LICENSE.txt"

  # Same modes and times whoever builds; files only, in byte order of their names.
  find "$root" -type d -exec chmod 755 {} +
  find "$root" -type f -exec chmod 644 {} +
  find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  rm -f "$zip"
  (cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort |
    zip -X -D -9 -q "$zip" -@)
}
