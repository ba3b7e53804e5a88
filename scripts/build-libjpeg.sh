#!/usr/bin/env bash
# Builds libjpeg-turbo from Debian's source package as a static library for
# 64-bit Windows, with its SIMD code. The result is cached in the build folder:
#   $OUT/include, $OUT/lib/libjpeg.a
# Usage: build-libjpeg.sh OUT_DIR
set -euo pipefail
out=$(realpath -m "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$out/lib/libjpeg.a" ] && exit 0

work="$out.work"
rm -rf "$work" && mkdir -p "$work"
cd "$work"

# Debian's source packages need a deb-src entry for the machine's own mirror.
if ! apt-get source --download-only -qq libjpeg-turbo >/dev/null 2>&1; then
  "$root/scripts/enable-deb-src.sh"
  apt-get source --download-only -qq libjpeg-turbo
fi
dpkg-source -x --no-check libjpeg-turbo_*.dsc src >/dev/null

cmake -S src -B build -G "Unix Makefiles" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=ON -DWITH_TURBOJPEG=OFF \
  -DWITH_ARITH_DEC=ON -DWITH_ARITH_ENC=ON -DREQUIRE_SIMD=ON >/dev/null
cmake --build build -j"$(nproc)" --target jpeg-static >/dev/null
mkdir -p "$out/lib" "$out/include"
cp build/libjpeg.a "$out/lib/libjpeg.a"
cp src/jpeglib.h src/jmorecfg.h src/jerror.h build/jconfig.h "$out/include/"
rm -rf "$work"
