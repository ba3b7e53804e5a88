#!/usr/bin/env bash
# Runs the program from build/dist/ in the project's Wine prefix, inside a Wine
# virtual desktop of its own. With a display the desktop opens there; without
# one the tour runs on a virtual display and leaves screenshots behind.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$VORN_ROOT/scripts/make-prefix.sh"
dist="$VORN_BUILD/dist"
lock_wine_prefix

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  start_desktop_standin_and_wait
  wine "$dist/vorn.exe" 9>&-
  exit 0
fi

shots="$VORN_BUILD/screenshots"
rm -rf "$shots" && mkdir -p "$shots"
echo "No display: touring the program on a virtual display."
rc=0
"$VORN_ROOT/scripts/with-display.sh" bash -c '
  source "$0"; start_desktop_standin_and_wait
  wine "C:\\vorn-standins\\tour.exe" "$1" "$2"; rc=$?; wineserver -k 2>/dev/null; exit $rc' \
  "$VORN_ROOT/scripts/common.sh" "$(windows_path "$dist")" "$(windows_path "$shots")" 9>&- || rc=$?
for bmp in "$shots"/*.bmp; do
  [ -f "$bmp" ] || continue
  convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
echo "Screenshots are in $shots:"
ls -1 "$shots"
exit $rc
