# Wine and Xvfb helpers for running Kalvo.exe: source this file, then call
#   kalvo_wine_prefix DIR     make DIR a ready Wine prefix and export WINEPREFIX
#   kalvo_xvfb_start [N...]   start Xvfb on the first free display N (default
#                             99), export DISPLAY and KALVO_XVFB_PID
#   kalvo_xvfb_stop           stop the Xvfb that kalvo_xvfb_start started
#   kalvo_wine_stop           stop the wineserver of WINEPREFIX
# Every wait is bounded; a function that fails says why on stderr and returns 1.

export WINEDEBUG=-all
# No .NET or Gecko installers; no help viewer, so F1 is refused at once.
export WINEDLLOVERRIDES="mscoree,mshtml=;winhlp32.exe=d"
# Wine converts command lines and file names in the locale's character set.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
  *UTF-8* | *utf8* | *UTF8* | *utf-8*) ;;
  *) export LC_ALL=C.UTF-8 ;;
esac

# Micro Hei draws small sizes from its outlines; Zen Hei's 12-pixel bitmaps lose
# strokes under Wine (中 comes out as 十).
KALVO_CJK_FONT="wqy-microhei.ttc,WenQuanYi Micro Hei"

# Echoes the bytes of a REG_MULTI_SZ holding one string, as a .reg hex list.
_kalvo_multi_sz_hex() {
  { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE; printf '\0\0\0\0'; } |
    od -An -v -tx1 | tr -s ' \n' ',' | sed 's/^,//; s/,$//'
}

# Writes the settings Kalvo needs as a .reg text (UTF-8; converted on import).
_kalvo_prefix_reg() {
  local link face
  link="hex(7):$(_kalvo_multi_sz_hex "$KALVO_CJK_FONT")"
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  # A virtual desktop gives windows a caption bar under a bare X server.
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"="Default"\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"Default"="800x600"\r\n\r\n'
  # The dialogs ask for 宋体; the UI fonts need a link to a font with CJK glyphs.
  printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
  for face in "宋体" "SimSun" "NSimSun" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" \
              "Microsoft Sans Serif" "Segoe UI" "Arial" "Lucida Sans Unicode"; do
    printf '"%s"=%s\r\n' "$face" "$link"
  done
  printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
  for face in "宋体" "SimSun" "NSimSun" "新宋体"; do
    printf '"%s"="%s"\r\n' "$face" "${KALVO_CJK_FONT#*,}"
  done
}

# kalvo_wine_prefix DIR: creates the prefix once (wineboot, fonts, virtual
# desktop) and exports WINEPREFIX; a prefix made before is reused as it is.
kalvo_wine_prefix() {
  local dir="${1:?kalvo_wine_prefix: prefix directory missing}"
  mkdir -p "$dir" || return 1
  dir="$(cd "$dir" && pwd)"
  export WINEPREFIX="$dir" WINEARCH=win64
  # The marker names the version of these settings, so older prefixes get the new ones.
  local ready="$dir/.kalvo-ready-3"
  [ -f "$ready" ] && return 0

  if ! timeout 180 wineboot -i >/dev/null 2>&1; then
    echo "wine-env: wineboot -i failed or took over 180 s in $dir" >&2
    return 1
  fi
  # Wine does not find fonts-wine's Marlett on its own here, and without it
  # the caption buttons show letters. (Tahoma stays out: with it, captions
  # no longer fall back to a font with Chinese glyphs.)
  [ -f /usr/share/wine/fonts/marlett.ttf ] &&
    ln -sf /usr/share/wine/fonts/marlett.ttf "$dir/drive_c/windows/Fonts/"
  local reg="$dir/kalvo-settings.reg"
  _kalvo_prefix_reg | iconv -f UTF-8 -t UTF-16 >"$reg" || return 1
  if ! timeout 60 wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1; then
    echo "wine-env: importing $reg into $dir failed" >&2
    return 1
  fi
  rm -f "$reg"
  # The desktop setting is read when the wineserver starts.
  kalvo_wine_stop || return 1
  touch "$ready"
}

# kalvo_wine_stop: ends the wineserver (and so every Wine process) of WINEPREFIX.
kalvo_wine_stop() {
  [ -n "${WINEPREFIX:-}" ] || { echo "wine-env: WINEPREFIX not set" >&2; return 1; }
  timeout 30 wineserver -k >/dev/null 2>&1
  timeout 30 wineserver -w >/dev/null 2>&1 && return 0
  echo "wine-env: wineserver of $WINEPREFIX still running after 30 s" >&2
  return 1
}

# kalvo_xvfb_start [N...]: tries the displays N in order and starts Xvfb on
# the first one that is free.
kalvo_xvfb_start() {
  local n pid i
  [ $# -gt 0 ] || set -- 99
  for n in "$@"; do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset </dev/null >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$pid" 2>/dev/null; then
      export DISPLAY=":$n" KALVO_XVFB_PID="$pid"
      return 0
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  echo "wine-env: could not start Xvfb on any of the displays $*" >&2
  return 1
}

# kalvo_xvfb_stop: stops the Xvfb started by kalvo_xvfb_start (by its pid).
kalvo_xvfb_stop() {
  local pid="${KALVO_XVFB_PID:-}" i
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null
  for i in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null
  unset KALVO_XVFB_PID
  return 0
}
