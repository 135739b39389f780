#!/usr/bin/env bash
# core/ is four rooms, each resting on those below it: answer on text, text
# on plan, plan on hardware. A file may include from its own room and from
# the rooms below, never from a room above or from a front end (cli, web,
# app, winframe), and every source lives in a room.
#   core_layers_test.sh CORE_DIR
set -uo pipefail
core="${1:?usage: core_layers_test.sh CORE_DIR}"
rooms=(hardware plan text answer)

status=0
fail() { echo "FAIL $*"; status=1; }

level() {
  local i
  for i in "${!rooms[@]}"; do [ "${rooms[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}

while IFS= read -r file; do
  relative="${file#"$core"/}"
  room="${relative%%/*}"
  own="$(level "$room")"
  if [ "$relative" = "$room" ] || [ "$own" -lt 0 ]; then
    fail "$relative is in no room of core/ (${rooms[*]})"
    continue
  fi
  while IFS= read -r included; do
    case "$included" in
      core/*/*)
        other="${included#core/}"
        other="${other%%/*}"
        [ "$(level "$other")" -ge 0 ] || { fail "$relative includes $included, in no room"; continue; }
        [ "$(level "$other")" -le "$own" ] ||
          fail "$relative ($room) includes $included, from the room above it ($other)"
        ;;
      core/*) fail "$relative includes $included, in no room" ;;
      cli/* | web/* | app/* | winframe/* | tests/* | bench/*)
        fail "$relative includes $included, outside the core" ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$core" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort)

[ "$status" = 0 ] && echo "== core/: every include points to its own room or one below"
exit "$status"
