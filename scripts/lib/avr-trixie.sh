#!/usr/bin/env bash
# avr-gcc 14 and avr-libc 2.2.1 from Debian 13 (trixie), for the parts that
# Debian 12's avr-gcc 5.4 and avr-libc 2.0 do not know: megaAVR 0-series,
# tinyAVR 0/1/2, AVR Dx. They need Debian 13's C library, so they live in a
# folder made by debootstrap and run there by chroot. The folder is kept
# outside any build tree, so that later runs and CI reuse it; making it takes
# about a minute and a half and 760 MB, as root, with Debian's mirror in reach.
#
# As a script (as root, or with sudo that asks no password):
#   avr-trixie.sh ensure                     makes the folder unless it is made
#   avr-trixie.sh check                      exits 0 when it is made, else 1
#   avr-trixie.sh path                       prints the folder's path
#   avr-trixie.sh compile MCU SOURCE [FLAG...]
#       avr-gcc -mmcu=MCU -Os -Wall -Wextra -Werror -c SOURCE [FLAG...]; SOURCE
#       may be - for standard input. Prints the compiler's messages, and
#       exits with its status; 3 when the folder is not made
#   avr-trixie.sh avr-gcc ARG...             avr-gcc as kalvo_trixie_avr_gcc
# Sourced, the same as functions:
#   kalvo_trixie_ensure, kalvo_trixie_ready, kalvo_trixie_dir,
#   kalvo_trixie_compile MCU SOURCE [FLAG...], kalvo_trixie_avr_gcc ARG...
#
# KALVO_AVR_TRIXIE         the folder (default /var/cache/kalvo/avr-trixie)
# KALVO_AVR_TRIXIE_MIRROR  Debian's mirror (default: the one apt uses here)

KALVO_AVR_TRIXIE_DEFAULT=/var/cache/kalvo/avr-trixie
# What the folder holds; the stamp names them, so a changed list makes it anew.
_kalvo_trixie_packages=(gcc-avr avr-libc binutils-avr)
_kalvo_trixie_stamp_name=.kalvo-avr-trixie
_kalvo_trixie_made_exit=3

# kalvo_duration, and apt with its lock waited for as install-deps.sh does.
source "$(dirname "${BASH_SOURCE[0]}")/apt-progress.sh"
# kalvo_debian_mirror
source "$(dirname "${BASH_SOURCE[0]}")/debian-mirror.sh"

_kalvo_trixie_say() { echo "avr-trixie: $*" >&2; }

kalvo_trixie_dir() {
  printf '%s\n' "${KALVO_AVR_TRIXIE:-$KALVO_AVR_TRIXIE_DEFAULT}"
}

# chroot and debootstrap need root; sudo -n, so that a test never hangs on a
# password prompt.
_kalvo_trixie_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo -n "$@"
  else
    _kalvo_trixie_say "needs root for $1: run as root, or with sudo that asks no password"
    return 1
  fi
}

_kalvo_trixie_stamp_text() {
  echo "packages: ${_kalvo_trixie_packages[*]}"
}

# True when the folder is whole: its stamp, written last, names today's
# packages, and its avr-gcc runs.
kalvo_trixie_ready() {
  local dir
  dir="$(kalvo_trixie_dir)"
  [ -f "$dir/$_kalvo_trixie_stamp_name" ] &&
    [ "$(head -n 1 "$dir/$_kalvo_trixie_stamp_name")" = "$(_kalvo_trixie_stamp_text)" ] &&
    _kalvo_trixie_as_root chroot "$dir" /usr/bin/env -i PATH=/usr/bin:/bin \
      avr-gcc --version >/dev/null 2>&1
}

_kalvo_trixie_not_made() {
  local dir
  dir="$(kalvo_trixie_dir)"
  if [ -f "$dir/$_kalvo_trixie_stamp_name" ] && [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
    _kalvo_trixie_say "the trixie AVR toolchain at $dir runs by chroot, which needs root: run as root, or with sudo that asks no password"
    return
  fi
  _kalvo_trixie_say "the trixie AVR toolchain is not made at $dir"
  _kalvo_trixie_say "make it, as root with Debian's mirror in reach: bash scripts/lib/avr-trixie.sh ensure"
  _kalvo_trixie_say "(or set KALVO_AVR_TRIXIE to a folder it has made)"
}

# KALVO_AVR_TRIXIE_MIRROR, else the mirror this machine's apt uses.
_kalvo_trixie_mirror() {
  if [ -n "${KALVO_AVR_TRIXIE_MIRROR:-}" ]; then
    echo "$KALVO_AVR_TRIXIE_MIRROR"
  else
    kalvo_debian_mirror
  fi
}

# Removes a folder left by an attempt that was stopped. debootstrap mounts
# /proc and /sys inside its target and unmounts them on the way out, unless
# it was killed; what is still mounted goes first, innermost first, and rm
# stays on the folder's own file system whatever happens.
_kalvo_trixie_remove() {
  local target="$1" mounts
  [ -e "$target" ] || return 0
  case "$target" in
    /*/*) ;;
    *) _kalvo_trixie_say "will not remove $target: not a folder two levels below /"; return 1 ;;
  esac
  mounts="$(findmnt -rn -o TARGET | awk -v t="$target" 'index($0, t "/") == 1' | sort -r)"
  if [ -n "$mounts" ]; then
    while IFS= read -r mount; do umount -l "$mount" || return 1; done <<<"$mounts"
  fi
  rm -rf --one-file-system "$target"
}

# Reads debootstrap's output into LOG and says when it moves on to another
# stage (retrieving, extracting, unpacking, configuring) and how long it has
# been working.
_kalvo_trixie_report() {
  local log="$1" started="$2" line stage shown=""
  while IFS= read -r line || [ -n "$line" ]; do
    printf '%s\n' "$line" >>"$log"
    [[ "$line" =~ ^I:\ ([A-Z][a-z]+) ]] || continue
    stage="${BASH_REMATCH[1]}"
    case "$stage" in
      Retrieving | Extracting | Unpacking | Configuring | Installing)
        if [ "$stage" != "$shown" ]; then
          _kalvo_trixie_say "  ${stage,,} ($(kalvo_duration $((SECONDS - started))))"
          shown="$stage"
        fi
        ;;
    esac
  done
}

_kalvo_trixie_need_debootstrap() {
  command -v debootstrap >/dev/null && return 0
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo -n)
  _kalvo_trixie_say "installing debootstrap with apt"
  kalvo_apt_update "${as_root[@]}" && kalvo_apt_install "${as_root[@]}" -- debootstrap
}

# Makes the folder beside its final place and moves it there once debootstrap
# succeeded and its avr-gcc ran, so that the final path never names a half-made
# folder; a half-made one from an earlier attempt is removed first. A lock
# beside the folder keeps two runs (ctest -j, two shells) from making it at once.
_kalvo_trixie_make() {
  local dir="$1" partial="$1.partial" mirror started=$SECONDS log status
  _kalvo_trixie_remove "$partial" || return 1
  if [ -e "$dir" ]; then
    _kalvo_trixie_say "$dir is not whole (no stamp, or its avr-gcc does not run): making it anew"
    _kalvo_trixie_remove "$dir" || return 1
  fi
  _kalvo_trixie_need_debootstrap || {
    _kalvo_trixie_say "debootstrap is missing and apt could not install it"
    return 1
  }
  mirror="$(_kalvo_trixie_mirror)"
  log="$(mktemp -t kalvo-avr-trixie.XXXXXX.log)"
  _kalvo_trixie_say "making Debian 13 with ${_kalvo_trixie_packages[*]} in $dir from $mirror (about 1.5 min, 760 MB; debootstrap's output in $log) ..."
  debootstrap --variant=minbase --include="$(IFS=,; echo "${_kalvo_trixie_packages[*]}")" \
    trixie "$partial" "$mirror" 2>&1 | _kalvo_trixie_report "$log" "$started"
  status="${PIPESTATUS[0]}"
  if [ "$status" -ne 0 ]; then
    tail -n 20 "$log" >&2
    [ -f "$partial/debootstrap/debootstrap.log" ] && tail -n 20 "$partial/debootstrap/debootstrap.log" >&2
    _kalvo_trixie_say "debootstrap failed after $(kalvo_duration $((SECONDS - started))) (status $status)."
    _kalvo_trixie_say "It needs root, a network that reaches $mirror, and about 800 MB free beside $dir;"
    _kalvo_trixie_say "set KALVO_AVR_TRIXIE_MIRROR to another Debian mirror, or KALVO_AVR_TRIXIE to another folder."
    _kalvo_trixie_remove "$partial"
    return 1
  fi
  if ! chroot "$partial" /usr/bin/env -i PATH=/usr/bin:/bin avr-gcc --version >>"$log" 2>&1; then
    tail -n 20 "$log" >&2
    _kalvo_trixie_say "debootstrap finished, but avr-gcc does not run in $partial"
    _kalvo_trixie_remove "$partial"
    return 1
  fi
  # The packages' cache is 100 MB that no compile reads.
  rm -rf "$partial"/var/cache/apt/archives/*.deb
  {
    _kalvo_trixie_stamp_text
    echo "mirror: $mirror"
    echo "made: $(date -u +%Y-%m-%dT%H:%M:%SZ)"
    chroot "$partial" dpkg-query -W -f='${Package} ${Version}\n' "${_kalvo_trixie_packages[@]}"
  } >"$partial/$_kalvo_trixie_stamp_name"
  mv "$partial" "$dir"
  rm -f "$log"
  _kalvo_trixie_say "made in $(kalvo_duration $((SECONDS - started))): $(chroot "$dir" avr-gcc --version | head -n 1)"
}

kalvo_trixie_ensure() {
  local dir
  dir="$(kalvo_trixie_dir)"
  kalvo_trixie_ready && return 0
  if [ "$(id -u)" -ne 0 ]; then
    # debootstrap and chroot as root all the way: the whole of this, again.
    _kalvo_trixie_as_root env KALVO_AVR_TRIXIE="$dir" \
      ${KALVO_AVR_TRIXIE_MIRROR:+KALVO_AVR_TRIXIE_MIRROR="$KALVO_AVR_TRIXIE_MIRROR"} \
      bash "${BASH_SOURCE[0]}" ensure || { _kalvo_trixie_not_made; return 1; }
    return 0
  fi
  mkdir -p "$(dirname "$dir")" || return 1
  (
    flock 9 || exit 1
    # Another run may have made it while this one waited for the lock.
    kalvo_trixie_ready && exit 0
    _kalvo_trixie_make "$dir"
  ) 9>"$dir.lock" || { _kalvo_trixie_not_made; return 1; }
}

# Runs avr-gcc inside the folder on this machine's files: every argument that
# names a file or folder here is copied into a fresh folder under the
# folder's /tmp and named by its path there, and the file after -o is copied
# back out. Messages name the files by their paths here. Exits with
# avr-gcc's status, or 3 when the folder is not made.
kalvo_trixie_avr_gcc() {
  local dir
  dir="$(kalvo_trixie_dir)"
  kalvo_trixie_ready || { _kalvo_trixie_not_made; return "$_kalvo_trixie_made_exit"; }
  local work inner args=() outside=() inside=() output="" inner_output="" next_is_output=false
  local next_is_language=false
  work="$(mktemp -d "$dir/tmp/kalvo.XXXXXX")" || return 1
  inner="/tmp/$(basename "$work")"
  local arg n=0 prefix path copy
  for arg in "$@"; do
    if $next_is_output; then
      output="$arg"
      inner_output="$inner/out/$(basename "$arg")"
      args+=("$inner_output")
      next_is_output=false
      continue
    fi
    # The language after -x is a word, even where a file of that name lies here.
    if $next_is_language; then
      args+=("$arg")
      next_is_language=false
      continue
    fi
    [ "$arg" = -x ] && next_is_language=true
    [ "$arg" = -o ] && next_is_output=true
    # -I and -include take a path joined to them, or as the next argument.
    prefix=""
    path="$arg"
    case "$arg" in
      -I?* | -L?* | -iquote?* | -isystem?* | -include?*)
        prefix="$(expr "$arg" : '\(-[a-z]*[A-Z]\?\)')"
        path="${arg#"$prefix"}"
        ;;
    esac
    if [ "$path" != - ] && [[ "$path" != -* || -n "$prefix" ]] && [ -e "$path" ]; then
      n=$((n + 1))
      copy="in/$n/$(basename "$path")"
      mkdir -p "$work/in/$n"
      cp -r "$path" "$work/$copy" || { rm -rf "$work"; return 1; }
      args+=("$prefix$inner/$copy")
      outside+=("$path")
      inside+=("$inner/$copy")
    else
      args+=("$arg")
    fi
  done
  mkdir -p "$work/out"
  local text status=0 i
  # C messages: the quotes in avr-gcc's messages plain ASCII, whatever the locale here.
  text="$(_kalvo_trixie_as_root chroot "$dir" /usr/bin/env -i PATH=/usr/bin:/bin LC_ALL=C \
    /bin/sh -c 'cd "$1" && shift && exec avr-gcc "$@"' sh "$inner" "${args[@]}" 2>&1)" || status=$?
  for i in "${!inside[@]}"; do text="${text//"${inside[$i]}"/"${outside[$i]}"}"; done
  [ -n "$inner_output" ] && text="${text//"$inner_output"/"$output"}"
  [ -n "$text" ] && printf '%s\n' "$text" >&2
  if [ "$status" -eq 0 ] && [ -n "$output" ] && [ -e "$dir$inner_output" ]; then
    cp "$dir$inner_output" "$output" || status=1
  fi
  rm -rf "$work"
  return "$status"
}

# Compiles one C file (or standard input, as -) for MCU the way Kalvo's
# fragments must compile: optimised, every warning an error.
kalvo_trixie_compile() {
  local mcu="${1:?usage: kalvo_trixie_compile MCU SOURCE [FLAG...]}" source="${2:?usage: kalvo_trixie_compile MCU SOURCE [FLAG...]}"
  shift 2
  local stdin_copy="" status=0 object
  if [ "$source" = - ]; then
    stdin_copy="$(mktemp -t kalvo-stdin.XXXXXX.c)"
    cat >"$stdin_copy"
    source="$stdin_copy"
  fi
  object="$(mktemp -t kalvo-object.XXXXXX.o)"
  kalvo_trixie_avr_gcc -mmcu="$mcu" -Os -Wall -Wextra -Werror -c "$source" -o "$object" "$@" ||
    status=$?
  rm -f "$object" ${stdin_copy:+"$stdin_copy"}
  return "$status"
}

_kalvo_trixie_main() {
  local usage="usage: avr-trixie.sh ensure | check | path | compile MCU SOURCE [FLAG...] | avr-gcc ARG..."
  local command="${1:-}"
  [ $# -gt 0 ] && shift
  case "$command" in
    ensure) kalvo_trixie_ensure ;;
    check) kalvo_trixie_ready ;;
    path) kalvo_trixie_dir ;;
    compile)
      [ $# -ge 2 ] || { echo "$usage" >&2; return 2; }
      kalvo_trixie_compile "$@"
      ;;
    avr-gcc) kalvo_trixie_avr_gcc "$@" ;;
    *) echo "$usage" >&2; return 2 ;;
  esac
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  _kalvo_trixie_main "$@"
fi
