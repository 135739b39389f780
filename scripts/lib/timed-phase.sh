# Sourced by scripts that run long steps one after the other: source this
# file, then call
#   timed_phase NAME COMMAND ARGS...
# which says that NAME starts, runs COMMAND, and says how long it took and
# what the load was, so that a slow run shows which step was slow and whether
# the machine was busy with other work at the time. Its status is COMMAND's.

timed_phase() {
  local name="$1" started status=0
  shift
  echo "== $name ($(_timed_phase_load))" >&2
  started="$(date +%s)"
  "$@" || status=$?
  echo "== $name: $(( $(date +%s) - started )) s, $( ((status)) && echo "failed ($status)" || echo done)" >&2
  return "$status"
}

# The load averages of the last 1, 5 and 15 minutes, as uptime shows them.
_timed_phase_load() {
  printf 'load %s' "$(cut -d' ' -f1-3 /proc/loadavg)"
}
