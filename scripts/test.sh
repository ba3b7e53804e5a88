#!/usr/bin/env bash
# Runs every test program under Wine through CTest, on a virtual display when
# there is none. Extra arguments go to ctest (for instance -R standins).
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$VORN_ROOT/scripts/make-prefix.sh"
exec "$VORN_ROOT/scripts/with-display.sh" "$VORN_ROOT/scripts/ctest-in-wine.sh" "$@"
