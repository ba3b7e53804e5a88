#!/usr/bin/env bash
# CTest with one persistent Wine server for all test programs (instead of one
# started and stopped for each), stopped again at the end.
set -uo pipefail
source "$(dirname "$0")/common.sh"
lock_wine_prefix
wineserver -p 9>&-
trap 'wineserver -k 2>/dev/null' EXIT
# Start the virtual desktop and the desktop stand-in before the tests, away
# from CTest's output pipes (a process that keeps them open would make CTest
# wait for it after the test itself has ended), and wait until it is up so
# that no test starts a second one.
start_desktop_standin_and_wait
ctest --test-dir "$VORN_CMAKE_BUILD" --output-on-failure "$@" 9>&-
