#!/usr/bin/env bash
# Runs the fuzz driver at length under Wine: damaged pictures and history
# files through the program's own loaders. It prints the number of cases,
# crashes and hangs and the workers' peak working set, keeps the input of
# every crash or hang in build/fuzz/, and fails when there was any.
# Extra arguments go to the driver (for instance --seed 2).
set -euo pipefail
source "$(dirname "$0")/common.sh"
[ -f "$VORN_CMAKE_BUILD/CMakeCache.txt" ] || "$VORN_ROOT/scripts/build.sh"
cmake --build "$VORN_CMAKE_BUILD" -j"$(nproc)" --target fuzz -- --no-print-directory
"$VORN_ROOT/scripts/make-prefix.sh"
out="$VORN_BUILD/fuzz"
rm -rf "$out"
mkdir -p "$out"
exec "$VORN_ROOT/scripts/with-display.sh" bash -c '
  source "$0"
  lock_wine_prefix
  wineserver -p 9>&-
  wine "$1" --jpeg 20000 --bmp 2000 --ico 1000 --wmf 2000 --emf 2000 --walldat 20000 --out "$2" "${@:3}" 9>&-
  rc=$?
  wineserver -k 2>/dev/null
  exit $rc' "$VORN_ROOT/scripts/common.sh" "$VORN_CMAKE_BUILD/tests/fuzz.exe" "$(windows_path "$out")" "$@"
