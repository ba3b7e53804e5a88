#!/usr/bin/env bash
# Runs a Windows program in the project's Wine prefix (CTest's emulator).
source "$(dirname "$0")/common.sh"
exec wine "$@"
