# Wine and Xvfb helpers for running Kalvo.exe: source this file, then call
#   kalvo_wine_prefix DIR [--no-desktop]
#                             make DIR a ready Wine prefix and export WINEPREFIX;
#                             its windows open in an 800 x 600 virtual desktop
#                             unless --no-desktop
#   kalvo_window_manager_running
#                             does a window manager run on DISPLAY?
#   kalvo_wine_show EXE       run EXE in a prefix made with --no-desktop: as
#                             an ordinary window when a window manager runs,
#                             else in a virtual desktop; returns when it ends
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

# Writes the settings Kalvo needs as a .reg text (UTF-8; converted on import);
# with "desktop" as $1 every window opens in a virtual desktop, else in its
# own X window.
_kalvo_prefix_reg() {
  local link face
  link="hex(7):$(_kalvo_multi_sz_hex "$KALVO_CJK_FONT")"
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  if [ "$1" = desktop ]; then
    # A virtual desktop gives windows a caption bar under a bare X server.
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"="Default"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"Default"="800x600"\r\n\r\n'
  else
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"=-\r\n\r\n'
    printf '[-HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n\r\n'
  fi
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

# kalvo_wine_prefix DIR [--no-desktop]: creates the prefix once (wineboot,
# fonts, virtual desktop or none) and exports WINEPREFIX; a prefix made
# before with the same desktop setting is reused as it is.
kalvo_wine_prefix() {
  local dir="${1:?kalvo_wine_prefix: prefix directory missing}" desktop=desktop
  case "${2:-}" in
    "") ;;
    --no-desktop) desktop=no-desktop ;;
    *) echo "wine-env: kalvo_wine_prefix DIR [--no-desktop]" >&2; return 1 ;;
  esac
  mkdir -p "$dir" || return 1
  dir="$(cd "$dir" && pwd)"
  export WINEPREFIX="$dir" WINEARCH=win64
  # The marker names the version of these settings and the desktop setting,
  # so older prefixes, and those set the other way, get the new ones.
  local ready="$dir/.kalvo-ready-4-$desktop"
  [ -f "$ready" ] && return 0
  rm -f "$dir"/.kalvo-ready-*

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
  _kalvo_prefix_reg "$desktop" | iconv -f UTF-8 -t UTF-16 >"$reg" || return 1
  if ! timeout 60 wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1; then
    echo "wine-env: importing $reg into $dir failed" >&2
    return 1
  fi
  rm -f "$reg"
  # The desktop setting is read when the wineserver starts.
  kalvo_wine_stop || return 1
  touch "$ready"
}

# kalvo_window_manager_running: true when a window manager that follows the
# EWMH (every current desktop's does) runs on DISPLAY: the root window's
# _NET_SUPPORTING_WM_CHECK names a window that exists and names itself. One
# left behind by a window manager that has ended names a window that is gone.
kalvo_window_manager_running() {
  local check own
  check="$(_kalvo_wm_check -root)" || return 1
  [[ "$check" =~ ^0x[0-9a-fA-F]+$ ]] || return 1
  own="$(_kalvo_wm_check -id "$check")" || return 1
  [ "$own" = "$check" ]
}

# The window a window's _NET_SUPPORTING_WM_CHECK names, in hexadecimal.
_kalvo_wm_check() {
  local line
  line="$(xprop "$@" -notype -f _NET_SUPPORTING_WM_CHECK 32x ' $0\n' \
            _NET_SUPPORTING_WM_CHECK 2>/dev/null)" || return 1
  printf '%s\n' "${line##* }"
}

# kalvo_wine_show EXE: under a window manager the dialog gets its frame,
# caption and task bar entry from it like any program. A bare X server
# (Xvfb) has none to draw them, so there Wine's own virtual desktop does;
# that desktop closes with the program.
kalvo_wine_show() {
  local exe="${1:?kalvo_wine_show: program missing}"
  if kalvo_window_manager_running; then
    wine "$exe"
  else
    wine explorer /desktop=Kalvo,800x600 "$exe"
  fi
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
