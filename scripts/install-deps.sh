#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and `make run` need, when
# any of them is missing. Safe to run again: it does nothing when all are there.
set -euo pipefail
packages=(
  cmake make g++ dpkg-dev           # host build and the source-package unpacker
  g++-mingw-w64-x86-64-posix        # the Windows cross compiler
  binutils-mingw-w64-x86-64         # windres, objdump for the Windows target
  nasm                              # libjpeg-turbo's SIMD code
  googletest                        # GoogleTest sources, built for Windows
  libjpeg62-turbo-dev               # JPEG encoder for the sample generator (host)
  wine wine64                       # runs the program and its tests
  xvfb xauth x11-utils imagemagick  # virtual display and screenshots
  fonts-liberation fonts-wine       # metric-compatible Arial/Times/Courier and Tahoma
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" != 0 ]; then
  echo "Missing packages; run as root or install them: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
