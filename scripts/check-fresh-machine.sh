#!/usr/bin/env bash
# The README's two commands on a new Debian 12 machine, as a newcomer runs
# them: a minimal Debian 12 root (debootstrap minbase, with git and
# ca-certificates only) from this machine's Debian mirror, a clone of this
# checkout's HEAD in it, and inside it, by chroot, as root:
#   1. scripts/run.sh 16000000 1000     (installs what kalvo-cli needs)
#   2. scripts/test.sh                  (installs everything, runs every test),
#                                       then dpkg --audit, which must be empty
#   3. scripts/run.sh on an X display   (Xvfb), until the dialog shows; then
#                                       it is closed with Escape
# Each step says how long it took, and a table of the times ends the run.
# Takes half an hour or more and about 5 GB; it is not part of the test run.
#   scripts/check-fresh-machine.sh [DIR]
# DIR (default /var/tmp/kalvo-fresh-machine) is made anew, and kept
# afterwards, with each step's log in DIR/root/fresh-machine and the
# dialog's screenshot beside them. The root gets this machine's apt sources
# and Acquire settings, its resolv.conf and its npm configuration, so that
# it reaches the registries as this machine does. Needs root and debootstrap.
# On its way out it ends the processes still running in the root, unmounts
# what it mounted and leaves the rest of the machine as it was.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/steps.sh"
source "$here/lib/debian-mirror.sh"

root="${1:-/var/tmp/kalvo-fresh-machine}"
stamp_name=.kalvo-fresh-machine
say() { echo "fresh-machine: $*" >&2; }

[ "$(id -u)" -eq 0 ] || { say "needs root (debootstrap, mount, chroot)"; exit 1; }
command -v debootstrap >/dev/null || { say "needs debootstrap: apt-get install debootstrap"; exit 1; }
case "$root" in
  /*/*) ;;
  *) say "DIR must be an absolute path two levels below / or deeper: $root"; exit 2 ;;
esac
repo="$(git -C "$here/.." rev-parse --show-toplevel)"
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
  say "note: the root gets a clone of HEAD ($(git -C "$repo" rev-parse --short HEAD)); uncommitted changes are not in it"
fi

# What is mounted below the root, innermost first.
mounts_below() {
  findmnt -rn -o TARGET | awk -v t="$root" 'index($0, t "/") == 1' | LC_ALL=C sort -r
}

# Ends every process whose root directory is the root: those this check
# started there (Xvfb, wineserver, a test left behind), none of the machine's.
end_processes_inside() {
  local signal proc pids
  for signal in TERM KILL; do
    pids=()
    for proc in /proc/[0-9]*; do
      [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && pids+=("${proc#/proc/}")
    done
    [ ${#pids[@]} -eq 0 ] && return 0
    [ "$signal" = TERM ] && say "ending ${#pids[@]} processes still running in the root"
    kill -s "$signal" "${pids[@]}" 2>/dev/null || true
    sleep 2
  done
}

unmount_all() {
  local mount
  while IFS= read -r mount; do
    [ -n "$mount" ] || continue
    umount "$mount" 2>/dev/null || umount -l "$mount"
  done <<<"$(mounts_below)"
}

cleanup() {
  end_processes_inside
  unmount_all
  if [ -n "$(mounts_below)" ]; then
    say "could not unmount everything below $root:"
    mounts_below >&2
  fi
}

# An earlier check's root is removed; any other folder is left alone.
if [ -e "$root" ]; then
  [ -f "$root/$stamp_name" ] || { say "$root exists and is not a root this check made: choose another DIR"; exit 1; }
  say "removing the root of an earlier check at $root"
  end_processes_inside
  unmount_all
  [ -z "$(mounts_below)" ] || { say "something is still mounted below $root; not removing it"; exit 1; }
  rm -rf --one-file-system "$root"
fi
trap cleanup EXIT

step_names=()
step_times=()
# step NAME COMMAND...: runs COMMAND with its output shown and kept in
# the root's log folder, and records how long it took.
logs="$root/root/fresh-machine"
step() {
  local name="$1" started=$SECONDS status=0 log
  shift
  say "$name ..."
  log="$logs/$(tr -c 'a-zA-Z0-9\n' '-' <<<"$name").log"
  [ -d "$logs" ] || log=/dev/null
  # (COMMAND runs where bash ignores set -e: each says itself when it fails.)
  if ! "$@" 2>&1 | tee "$log"; then status="${PIPESTATUS[0]}"; fi
  step_names+=("$name")
  step_times+=("$(kalvo_duration $((SECONDS - started)))")
  if [ "$status" -ne 0 ]; then
    say "$name failed after ${step_times[-1]} (status $status; its log: $log)"
    exit 1
  fi
  say "$name: done in ${step_times[-1]}"
}

mirror="$(kalvo_debian_mirror)"
step "debootstrap bookworm from $mirror" \
  debootstrap --variant=minbase --include=git,ca-certificates bookworm "$root" "$mirror"
touch "$root/$stamp_name"
mkdir -p "$logs"

# The certificates of the files npm's configuration names as its cafile that
# Debian's bundle in the root lacks (a proxy's own authority, say): added as
# an administrator adds one, so that the root's bundle keeps them whenever
# it is made anew.
add_npm_certificates() {
  local npmrc cafile added
  for npmrc in /etc/npmrc /usr/etc/npmrc "${HOME:-/root}/.npmrc"; do
    [ -f "$npmrc" ] || continue
    cafile="$(sed -n 's/^[[:space:]]*cafile[[:space:]]*=[[:space:]]*//p' "$npmrc" | tail -n 1)"
    cafile="${cafile%\"}"
    cafile="${cafile#\"}"
    [ -n "$cafile" ] && [ -f "$cafile" ] || continue
    # One file a certificate; those already in the root's bundle are dropped.
    added="$(find "$root/usr/local/share/ca-certificates" -name 'kalvo-fresh-machine-*.crt' | wc -l)"
    awk -v n="$added" -v dir="$root/usr/local/share/ca-certificates" -v bundle="$root/etc/ssl/certs/ca-certificates.crt" '
      BEGIN { while ((getline line < bundle) > 0) known = known line "\n" }
      /-----BEGIN CERTIFICATE-----/ { cert = "" }
      { cert = cert $0 "\n" }
      /-----END CERTIFICATE-----/ {
        if (index(known, cert) == 0) {
          n++
          file = sprintf("%s/kalvo-fresh-machine-%d.crt", dir, n)
          printf "%s", cert > file
          close(file)
        }
      }' "$cafile" || return 1
  done
  added="$(find "$root/usr/local/share/ca-certificates" -name 'kalvo-fresh-machine-*.crt' | wc -l)"
  [ "$added" -eq 0 ] && return 0
  echo "npm's cafile holds $added certificates Debian's bundle lacks: added to the root's"
  chroot "$root" update-ca-certificates >/dev/null 2>&1
}

# This machine's way to Debian's and npm's registries.
configure_root() {
  local file sources=()
  cp /etc/resolv.conf "$root/etc/resolv.conf" || return 1
  # This machine's sources in place of debootstrap's one line, when it has any.
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && sources+=("$file")
  done
  if [ ${#sources[@]} -gt 0 ]; then
    rm -f "$root/etc/apt/sources.list"
    for file in "${sources[@]}"; do cp "$file" "$root$file" || return 1; done
  fi
  # The files of apt.conf.d that set Acquire options (a proxy, a mirror's
  # dates, which indexes to fetch), whole; no other.
  for file in /etc/apt/apt.conf.d/*; do
    grep -q '^[[:space:]]*Acquire::' "$file" 2>/dev/null || continue
    cp "$file" "$root$file" || return 1
  done
  for file in /etc/npmrc /usr/etc/npmrc "${HOME:-/root}/.npmrc"; do
    [ -f "$file" ] || continue
    case "$file" in
      */.npmrc) cp "$file" "$root/root/.npmrc" ;;
      *) mkdir -p "$root$(dirname "$file")" && cp "$file" "$root$file" ;;
    esac || return 1
    echo "npm configuration: $file"
  done
  add_npm_certificates || return 1
  git clone --quiet "$repo" "$root/root/kalvo" || return 1
  echo "cloned $(git -C "$root/root/kalvo" log -1 --format='%h %s')"
}
step "the machine's apt sources and npm configuration, and the clone" configure_root

mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --make-rslave "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"

# in_root COMMAND: a login of root's inside, as a newcomer's shell would be.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/kalvo && $1"
}

step "scripts/run.sh 16000000 1000" in_root "scripts/run.sh 16000000 1000"
step "scripts/test.sh" in_root "scripts/test.sh"
# Every package apt installed is configured: nothing half-installed is left.
audit_packages() {
  local audit
  audit="$(chroot "$root" dpkg --audit 2>&1)"
  [ -z "$audit" ] || { echo "dpkg --audit: $audit"; return 1; }
  echo "dpkg --audit: every package is configured"
}
step "dpkg --audit" audit_packages

# The window: run.sh on Xvfb's display, the dialog waited for (run.sh first
# builds Kalvo.exe and Wine makes its prefix), photographed, closed.
show_window() {
  in_root '
    set -uo pipefail
    source scripts/lib/wine-env.sh
    kalvo_xvfb_start 90 91 92 || exit 1
    scripts/run.sh &
    run=$!
    dialog=""
    for i in $(seq 600); do
      dialog="$(xdotool search --name "AVR定时器1产生任意周期中断" 2>/dev/null | head -n 1)"
      [ -n "$dialog" ] && break
      kill -0 "$run" 2>/dev/null || break
      sleep 1
    done
    status=0
    if [ -z "$dialog" ]; then
      if kill -0 "$run" 2>/dev/null; then
        echo "fresh-machine: no dialog within 10 min"
      else
        echo "fresh-machine: run.sh ended before the dialog showed"
      fi
      status=1
    else
      echo "fresh-machine: the dialog shows after $i s"
      sleep 2
      import -display "$DISPLAY" -window root /root/fresh-machine/window.png
      xdotool key --window "$dialog" Escape 2>/dev/null
    fi
    for i in $(seq 30); do kill -0 "$run" 2>/dev/null || break; sleep 1; done
    if kill -0 "$run" 2>/dev/null; then
      echo "fresh-machine: run.sh still runs 30 s after the dialog was closed"
      status=1
      kill "$run"
    fi
    wait "$run" || status=1
    WINEPREFIX=$PWD/build/wine-prefix kalvo_wine_stop
    kalvo_xvfb_stop
    exit "$status"
  '
}
step "scripts/run.sh, the window (Xvfb)" show_window

say "every step passed; the times:"
for i in "${!step_names[@]}"; do
  printf '  %-70s %s\n' "${step_names[$i]}" "${step_times[$i]}" >&2
done
cleanup
trap - EXIT
say "unmounted; the root stays at $root (logs and the dialog's screenshot in $logs)"
