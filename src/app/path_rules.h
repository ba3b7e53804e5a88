#pragma once
// Byte-wise rules on UTF-8 file names and paths: names are compared on
// ASCII-upper-cased copies, extensions are looked up in ';'-ended lists, and
// layout texts are matched exactly.
#include <string>

// FolderExists, UpperExtension: the path helpers the browser shares (the
// ASCII text helpers come from ui/core/text.h).
#include "controls/browser/shell_paths.h"

namespace vorn {

// True when the extension of `path` is one of the entries of `list`, a text
// like ".JPG;.GIF;" in which every entry ends with ';'.
bool HasListedExtension(const std::string& path, const std::string& list);

// The pictures the file browser offers to set as wallpaper:
// ".JPG;.BMP;.GIF;.JPEG;.HTML;".
bool IsBrowserPicture(const std::string& name);
// The files that the shell shows only with its Active Desktop components
// switched on: ".JPG;.GIF;.JPEG;.HTML;" (not BMP).
bool NeedsActiveDesktop(const std::string& path);

// True for an existing file (not a folder).
bool FileExists(const std::string& path);

// Leading and trailing blanks and control characters (every byte up to ' ')
// removed.
std::string TrimBlanks(const std::string& text);

// How the wallpaper is laid out on the desktop.
struct TWallpaperLayout {
    bool Tile;
    bool Stretch;
};
// From the text of a layout drop-down: exactly "Tile" tiles, exactly
// "Stretch" stretches, anything else ("Center" included) centres.
TWallpaperLayout LayoutFromText(const std::string& comboText);

}  // namespace vorn
