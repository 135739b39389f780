#!/usr/bin/env bash
# Checks that a Windows program (Kalvo.exe, a GUI program, or kalvo-cli.exe,
# a console one) has the subsystem it should and imports only DLLs every
# Windows has: the C and C++ runtimes and winpthread must be linked in.
#   check-imports.sh EXE gui|console
set -uo pipefail
usage="usage: check-imports.sh EXE gui|console"
exe="${1:?$usage}"
case "${2:-}" in
  gui) wanted="Windows GUI" ;;
  console) wanted="Windows CUI" ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
dump="$(x86_64-w64-mingw32-objdump -p "$exe")" || { echo "FAIL objdump -p $exe"; exit 1; }

status=0
subsystem="$(grep -E '^Subsystem' <<<"$dump")"
echo "$subsystem"
grep -qF "($wanted)" <<<"$subsystem" || { echo "FAIL subsystem is not $wanted"; status=1; }

# Windows' own DLLs; msvcrt.dll ships with every Windows since 2000.
system_dlls=" kernel32.dll user32.dll gdi32.dll advapi32.dll comctl32.dll comdlg32.dll"
system_dlls+=" shell32.dll shlwapi.dll ole32.dll oleaut32.dll version.dll msvcrt.dll ucrtbase.dll "
mapfile -t imports < <(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | tr 'A-Z' 'a-z' | sort -u)
[ ${#imports[@]} -gt 0 ] || { echo "FAIL no imports found"; status=1; }
for dll in "${imports[@]}"; do
  if [[ "$system_dlls" == *" $dll "* || "$dll" == api-ms-win-crt-* ]]; then
    echo "imports $dll"
  else
    echo "FAIL imports $dll, which is not a system DLL"
    status=1
  fi
done
exit "$status"
