#!/usr/bin/env bash
# How scripts/run.sh shows Kalvo.exe (kalvo_wine_show of scripts/lib/
# wine-env.sh): as an ordinary top-level window when a window manager runs,
# in Wine's virtual desktop on a bare X server; either way the command ends
# when the dialog is closed. On an Xvfb and a Wine prefix of its own; the
# window manager is stood in for by the property through which one announces
# itself (_NET_SUPPORTING_WM_CHECK on the root window naming a window that
# names itself), which is all that kalvo_window_manager_running reads.
#   run-window-test.sh KALVO_EXE DISPLAY...
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/lib/wine-env.sh"
exe="${1:?usage: run-window-test.sh KALVO_EXE DISPLAY...}"
shift

status=0
fail() { echo "FAIL $*"; status=1; }

prefix="$(mktemp -d -t kalvo-run-window.XXXXXX)" || exit 1
kalvo_xvfb_start "$@" || { rm -rf "$prefix"; exit 1; }
cleanup() {
  kalvo_wine_stop
  kalvo_xvfb_stop
  rm -rf "$prefix"
}
trap cleanup EXIT
kalvo_wine_prefix "$prefix" --no-desktop || exit 1
root="$(xwininfo -root | awk '/Window id:/ {print $4}')"

announce() {  # the window the root's property names; "" removes it
  if [ -n "$1" ]; then
    xprop -root -f _NET_SUPPORTING_WM_CHECK 32x -set _NET_SUPPORTING_WM_CHECK "$1"
  else
    xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null
  fi
}

# name | what the root's property names | window manager running?
while IFS='|' read -r name names running; do
  announce "$names"
  if kalvo_window_manager_running; then seen=yes; else seen=no; fi
  [ "$seen" = "$running" ] || fail "$name: window manager running: $seen, not $running"
done <<EOF_ROWS
no property||no
a window that is gone (its manager ended)|0x3ffffff|no
a window that names itself|$root|yes
EOF_ROWS

# Ids of the windows whose name has WORDS.
windows() { xdotool search --name "$1" 2>/dev/null; }

# show NAME PLACE: runs kalvo_wine_show, waits for the dialog, checks where it
# is (ordinary or desktop), closes it and waits for the command to end.
show() {
  local name="$1" place="$2" dialog="" i
  kalvo_wine_show "$exe" >/dev/null 2>&1 &
  local pid=$!
  for i in $(seq 150); do
    dialog="$(windows "AVR定时器1产生任意周期中断" | head -n 1)"
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  if [ -z "$dialog" ]; then
    fail "$name: no dialog within 15 s"
  else
    local desktop
    desktop="$(windows "Wine desktop")"
    case "$place" in
      ordinary)
        [ -z "$desktop" ] || fail "$name: a Wine desktop window opened"
        local parent
        parent="$(xwininfo -id "$dialog" -children | awk '/Parent window id:/ {print $4}')"
        [ "$parent" = "$root" ] || fail "$name: the dialog's X window is not a top-level one" ;;
      desktop)
        [ -n "$desktop" ] || fail "$name: no Wine desktop window" ;;
    esac
    # (xdotool complains of Xvfb's focus window without a window manager.)
    xdotool key --window "$dialog" Escape 2>/dev/null
  fi
  for i in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$name: still running 15 s after the dialog was closed"
    kalvo_wine_stop
  fi
  wait "$pid"
}

announce "$root"
show "window manager" ordinary
announce ""
show "bare X server" desktop

[ "$status" = 0 ] && echo "== ordinary window with a window manager, virtual desktop without"
exit "$status"
