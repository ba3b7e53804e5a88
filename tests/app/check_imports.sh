#!/usr/bin/env bash
# The finished program must run on a bare Windows: it may import only the
# system's own DLLs.
set -euo pipefail
exe="$1"
allowed='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|shlwapi|ole32|oleaut32|advapi32|msimg32|uxtheme|version|mpr|msvcrt|winmm|ws2_32)\.dll$'
status=0
while read -r dll; do
  if ! echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$allowed"; then
    echo "not a Windows system DLL: $dll"
    status=1
  fi
done < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
[ $status -eq 0 ] && echo "vorn.exe imports only Windows system DLLs"
exit $status
