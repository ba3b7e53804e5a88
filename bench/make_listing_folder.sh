#!/usr/bin/env bash
# Makes the listing benchmark's folder: 100,000 empty files whose names mix
# case and length, and 500 folders among them. Made here rather than by the
# benchmark under Wine, which looks through the whole folder for a name of
# another case before it makes each file and so takes many minutes for this
# many. Kept between runs; made again only when incomplete.
set -euo pipefail
folder=$1
files=100000
folders=500
done_marker="$folder.complete-$files-$folders"
[ -f "$done_marker" ] && exit 0
rm -rf "$folder" "$folder".complete-*
mkdir -p "$folder"
cd "$folder"
words=(holiday Beach SUNSET mountain lake Forest CITY night snow River garden Portrait family WEDDING party
       dsc IMG scan Élan café straße Ωmega 日本 photo Wallpaper x)
n=${#words[@]}
extensions=(jpg JPG jpeg png bmp gif txt doc pdf mp4 Raw html)
for ((i = 0; i < files; i++)); do
  name=${words[i % n]}
  # One to five words: names from a few characters to several dozen.
  for ((w = 1; w <= (i / n) % 5; w++)); do name+=" ${words[(i * 7 + w * 11) % n]}"; done
  case $((i % 4)) in
    0) name=${name^^} ;;
    1) name=${name,,} ;;
  esac
  # The number keeps every name unique in any case.
  printf -v name '%s %0*d.%s' "$name" $((1 + i % 9)) "$i" "${extensions[i % ${#extensions[@]}]}"
  : >"$name"
done
for ((i = 0; i < folders; i++)); do mkdir "Folder ${words[i % n]} $i"; done
touch "$done_marker"
