#!/usr/bin/env bash
# Creates the project's own Wine prefix (never the user's ~/.wine) and puts in
# it what a Windows user has and Wine lacks: the Web\Wallpaper pictures, the
# fonts, a virtual desktop named "shell" with a taskbar, and our stand-ins for
# the shell pieces (registered with COM TreatAs and as the web browser).
set -euo pipefail
source "$(dirname "$0")/common.sh"
files="$VORN_CMAKE_BUILD/prefix-files"
[ -d "$files/vorn-standins" ] || { echo "build first: $files is missing" >&2; exit 1; }

if [ ! -f "$WINEPREFIX/.vorn-initialised" ]; then
  rm -rf "$WINEPREFIX"
  echo "Creating the Wine prefix in $WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  touch "$WINEPREFIX/.vorn-initialised"
fi

drive="$WINEPREFIX/drive_c"
mkdir -p "$drive/vorn-standins" "$drive/windows/Web/Wallpaper"
cp -f "$files"/vorn-standins/* "$drive/vorn-standins/"
cp -rf "$files"/WebWallpaper/. "$drive/windows/Web/Wallpaper/"
# Wine's own TrueType fonts (Tahoma, and Marlett for the caption buttons) are
# not always found where the package puts them: install them like Windows has.
mkdir -p "$drive/windows/Fonts"
for font in /usr/share/wine/fonts/*.ttf; do
  [ -f "$font" ] && cp -f "$font" "$drive/windows/Fonts/"
done

# The registry settings, imported again only when they change.
reg="$WINEPREFIX/vorn-settings.reg"
sed "s/@SIZE@/$VORN_DESKTOP_SIZE/" "$VORN_ROOT/scripts/prefix-settings.reg" > "$reg.new"
if ! cmp -s "$reg.new" "$reg"; then
  wine regedit /S "$(windows_path "$reg.new")"
  wineserver -w
  mv "$reg.new" "$reg"
else
  rm -f "$reg.new"
fi
