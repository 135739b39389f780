# Build steps that say what they do and how long they took, without the
# build's own output unless it fails. Source this file, then call
#   kalvo_step WHAT COMMAND ARGS...
#       prints "NAME: WHAT ...", runs COMMAND with its output in a log; while
#       ninja works, prints how far it has come ([N/M]) every 10 s; then
#       "NAME: WHAT: done in 41 s", or on failure the log, and COMMAND's status
#   kalvo_phase WHAT COMMAND ARGS...
#       for the long phases of a test run: says that WHAT starts and what the
#       load is, runs COMMAND with its output shown, then how long it took;
#       a slow run shows which phase was slow and whether the machine was
#       busy with other work at the time. Its status is COMMAND's
#   kalvo_duration SECONDS    "41 s", "2 min 41 s"
# NAME is KALVO_STEP_NAME, else the script's name without .sh.

kalvo_duration() {
  local seconds="$1"
  if [ "$seconds" -ge 60 ]; then
    printf '%d min %d s' $((seconds / 60)) $((seconds % 60))
  else
    printf '%d s' "$seconds"
  fi
}

kalvo_step() {
  local what="$1"
  shift
  local name="${KALVO_STEP_NAME:-$(basename "$0" .sh)}" started=$SECONDS log status
  log="$(mktemp -t kalvo-step.XXXXXX.log)" || return 1
  echo "$name: $what ..." >&2
  "$@" 2>&1 | _kalvo_step_progress "$name" "$log"
  status="${PIPESTATUS[0]}"
  if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "$name: $what failed after $(kalvo_duration $((SECONDS - started)))" >&2
    rm -f "$log"
    return "$status"
  fi
  echo "$name: $what: done in $(kalvo_duration $((SECONDS - started)))" >&2
  rm -f "$log"
}

# Keeps the step's output in LOG; of ninja's "[N/M] ..." lines, one every 10 s.
_kalvo_step_progress() {
  local name="$1" log="$2" line shown_at=$SECONDS
  while IFS= read -r line || [ -n "$line" ]; do
    printf '%s\n' "$line" >>"$log"
    if [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]] && [ $((SECONDS - shown_at)) -ge 10 ]; then
      echo "$name:   ${BASH_REMATCH[1]} of ${BASH_REMATCH[2]} build steps" >&2
      shown_at=$SECONDS
    fi
  done
}

kalvo_phase() {
  local what="$1"
  shift
  local name="${KALVO_STEP_NAME:-$(basename "$0" .sh)}" started=$SECONDS status=0
  echo "$name: $what (load $(cut -d' ' -f1-3 /proc/loadavg)) ..." >&2
  "$@" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$name: $what failed after $(kalvo_duration $((SECONDS - started)))" >&2
  else
    echo "$name: $what: done in $(kalvo_duration $((SECONDS - started)))" >&2
  fi
  return "$status"
}
