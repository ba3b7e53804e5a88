#!/usr/bin/env bash
# Builds the benchmarks and runs each under Wine, on a virtual display when
# there is none. Every benchmark prints its times and the ratios against the
# baseline it measured in the same run; nothing here judges them.
# Extra arguments name the benchmarks to run (default: all of them).
set -euo pipefail
source "$(dirname "$0")/common.sh"
[ -f "$VORN_CMAKE_BUILD/CMakeCache.txt" ] || "$VORN_ROOT/scripts/build.sh"
cmake --build "$VORN_CMAKE_BUILD" -j"$(nproc)" --target benchmarks -- --no-print-directory
"$VORN_ROOT/scripts/make-prefix.sh"
# The listing benchmark's big folder, beside it (kept between runs).
"$VORN_ROOT/bench/make_listing_folder.sh" "$VORN_CMAKE_BUILD/bench/listing_folder"

benches=("$@")
if [ ${#benches[@]} -eq 0 ]; then
  for exe in "$VORN_CMAKE_BUILD"/bench/*_bench.exe; do
    [ -f "$exe" ] && benches+=("$(basename "$exe" .exe)")
  done
fi
[ ${#benches[@]} -gt 0 ] || { echo "no benchmarks built in $VORN_CMAKE_BUILD/bench" >&2; exit 1; }

# One Wine server for all of them, stopped at the end; runs of tests and
# benchmarks take turns on the prefix (see ctest-in-wine.sh), which also keeps
# a test run from weighing on the timings.
exec "$VORN_ROOT/scripts/with-display.sh" bash -c '
  source "$0"
  lock_wine_prefix
  wineserver -p 9>&-
  rc=0
  for name in "${@:2}"; do
    echo "== $name"
    wine "$1/$name.exe" 9>&- || rc=$?
  done
  wineserver -k 2>/dev/null
  exit $rc' "$VORN_ROOT/scripts/common.sh" "$VORN_CMAKE_BUILD/bench" "${benches[@]}"
