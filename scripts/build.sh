#!/usr/bin/env bash
# Installs what is missing, builds libjpeg-turbo for Windows once, then the
# program, its stand-ins, tests and benchmarks.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$VORN_ROOT/scripts/install-deps.sh"
"$VORN_ROOT/scripts/build-libjpeg.sh" "$VORN_BUILD/third_party/libjpeg"
if [ ! -f "$VORN_CMAKE_BUILD/CMakeCache.txt" ]; then
  cmake -S "$VORN_ROOT" -B "$VORN_CMAKE_BUILD" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$VORN_ROOT/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$VORN_CMAKE_BUILD" -j"$(nproc)" -- --no-print-directory
