# Shared settings of the project's scripts; sourced, not run.
VORN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VORN_BUILD="$VORN_ROOT/build"
VORN_CMAKE_BUILD="$VORN_BUILD/cmake"
export WINEPREFIX="${VORN_WINEPREFIX:-$VORN_BUILD/wineprefix}"
export WINEDEBUG=-all
# No prompts to install Wine's .NET and HTML engines: the program uses neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
# The size of the Wine virtual desktop everything runs in.
VORN_DESKTOP_SIZE=1280x800

# A Unix path as Wine sees it (drive Z: is the root).
windows_path() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }

# Opens the Wine virtual desktop "shell" (with its taskbar and notification
# area) in the background, with the desktop stand-in painting the wallpaper;
# every Wine program started afterwards runs on that desktop.
start_desktop_standin() {
  wine explorer "/desktop=shell,$VORN_DESKTOP_SIZE" 'C:\vorn-standins\desktop.exe' </dev/null >/dev/null 2>&1 9>&- &
}

# One Wine session at a time per prefix: runs share its Wine server, registry
# and the stand-ins' journal. The lock is held on descriptor 9 by the calling
# script alone; Wine processes are started without it (9>&-), or a Wine
# server outliving a killed script would keep the prefix locked for ever.
lock_wine_prefix() {
  exec 9>"$WINEPREFIX.lock"
  flock 9
}

# The same, and waits until the stand-in is up (it writes "DesktopStarted"
# into an emptied journal), so that nothing started afterwards starts a
# second one.
start_desktop_standin_and_wait() {
  local journal="$WINEPREFIX/drive_c/vorn-standins/journal.log"
  rm -f "$journal"
  start_desktop_standin
  for _ in $(seq 300); do
    grep -qs DesktopStarted "$journal" && break
    sleep 0.1
  done
}
