# apt-get for scripts/install-deps.sh: its own output kept in a log, and in
# its place a few lines saying which step runs, how far it has come, how long
# it took, and that it waits when another apt holds the lock. Source this
# file, then call
#   kalvo_apt_update [sudo]                 apt-get update
#   kalvo_apt_install [sudo] -- PACKAGE...  apt-get install, noninteractive
# Each waits up to KALVO_APT_LOCK_TIMEOUT seconds (default 1800) for apt's
# lock; on failure it shows the end of apt's output and returns 1.

KALVO_APT_LOCK_TIMEOUT="${KALVO_APT_LOCK_TIMEOUT:-1800}"

# kalvo_duration
source "$(dirname "${BASH_SOURCE[0]}")/steps.sh"

# Reads apt's output (stdout and stderr together, with the status lines of
# APT::Status-Fd) and appends it to LOG. Prints at once that apt waits for
# its lock, and apt's errors and warnings; of the status lines, one at each
# new tenth of the way and at least every 15 s while apt works.
_kalvo_apt_report() {
  local log="$1" line percent what tenth shown_tenth=-1 shown_at=$SECONDS waiting=false
  # Said once, also when _kalvo_apt_run tries again.
  grep -q "Could not get lock" "$log" && waiting=true
  while IFS= read -r line || [ -n "$line" ]; do
    printf '%s\n' "$line" >>"$log"
    case "$line" in
      *"Unable to lock"*) ;;
      *"Waiting for cache lock"* | *"Could not get lock"*)
        $waiting || echo "install-deps: waiting for apt's lock (another apt or unattended-upgrades is running): ${line#E: }" >&2
        waiting=true
        ;;
      E:* | W:*) echo "install-deps: apt: $line" >&2 ;;
      dlstatus:* | pmstatus:*)
        # dlstatus:FILE:PERCENT:Retrieving file 3 of 57
        # pmstatus:PACKAGE:PERCENT:Installing cmake (amd64)
        IFS=: read -r _ _ percent what <<<"$line"
        percent="${percent%%.*}"
        [[ "$percent" =~ ^[0-9]+$ ]] || continue
        tenth=$((percent / 10))
        if [ "$tenth" -ne "$shown_tenth" ] || [ $((SECONDS - shown_at)) -ge 15 ]; then
          case "$line" in
            dlstatus:*) what="downloading: $what" ;;
          esac
          echo "install-deps:   $percent% $what" >&2
          shown_tenth=$tenth shown_at=$SECONDS
        fi
        ;;
    esac
  done
}

# Runs STEP (apt-get and its arguments, as root) with its output through
# _kalvo_apt_report; when apt gave up on its lock (apt-get update does not
# wait for the lock of its lists, whatever DPkg::Lock::Timeout says), tries
# again every 5 s until KALVO_APT_LOCK_TIMEOUT has passed.
_kalvo_apt_run() {
  local log="$1"
  shift
  local deadline=$((SECONDS + KALVO_APT_LOCK_TIMEOUT))
  : >"$log"
  while true; do
    # \r ends a line too: apt redraws its lock message in place.
    "$@" 2>&1 | stdbuf -oL tr '\r' '\n' | _kalvo_apt_report "$log"
    [ "${PIPESTATUS[0]}" -eq 0 ] && return 0
    if ! grep -q "Could not get lock" "$log" || [ "$SECONDS" -ge "$deadline" ]; then
      echo "install-deps: $* failed; the end of its output ($log):" >&2
      tail -n 30 "$log" >&2
      return 1
    fi
    sleep 5
  done
}

kalvo_apt_update() {
  local started=$SECONDS log
  log="$(mktemp -t kalvo-apt-update.XXXXXX.log)"
  echo "install-deps: updating apt's package lists ..." >&2
  _kalvo_apt_run "$log" "$@" apt-get -q -o DPkg::Lock::Timeout="$KALVO_APT_LOCK_TIMEOUT" update ||
    return 1
  echo "install-deps: package lists updated in $(kalvo_duration $((SECONDS - started)))" >&2
  rm -f "$log"
}

kalvo_apt_install() {
  local as_root=() started=$SECONDS log count
  while [ "$1" != -- ]; do as_root+=("$1"); shift; done
  shift
  # With their dependencies: what apt would install, as it would say.
  count="$(apt-get -s install "$@" 2>/dev/null | grep -c '^Inst ' || true)"
  log="$(mktemp -t kalvo-apt-install.XXXXXX.log)"
  echo "install-deps: installing the $# missing and what they need, $count packages in all (apt's output in $log) ..." >&2
  # apt's status lines go to a descriptor of their own, 3, joined to the same
  # pipe as its output. apt closes its status descriptor in dpkg and in every
  # maintainer script dpkg starts: were it 1, each script that writes to its
  # standard output would fail ("Bad file descriptor") and leave its package
  # unconfigured. 3 is opened inside the command that runs as root, since
  # sudo closes every descriptor above 2.
  _kalvo_apt_run "$log" "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    sh -c 'exec "$@" 3>&1' sh \
    apt-get install -y -q -o DPkg::Lock::Timeout="$KALVO_APT_LOCK_TIMEOUT" \
    -o APT::Status-Fd=3 -o Dpkg::Use-Pty=0 "$@" || return 1
  echo "install-deps: installed in $(kalvo_duration $((SECONDS - started)))" >&2
  rm -f "$log"
}
