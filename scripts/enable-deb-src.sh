#!/usr/bin/env bash
# Adds deb-src entries for the mirrors and suites the machine already uses, so
# that `apt-get source` can fetch Debian's source packages.
set -euo pipefail
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  list=/etc/apt/sources.list.d/vorn-deb-src.sources
  [ -f "$list" ] || sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$list"
else
  list=/etc/apt/sources.list.d/vorn-deb-src.list
  [ -f "$list" ] || grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$list"
fi
apt-get update -qq
