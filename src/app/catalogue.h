#pragma once
// The folders of the installed series wallpapers, and the folders the program
// works from.
#include <string>

#include "ui/core/string_list.h"

namespace vorn {

// Adds the visible sub-folders of `dir` (hidden and system ones are skipped,
// files are never added) to `list` as full paths, in the order the file
// system returns them; with `recurse` each folder is followed by its own
// sub-folders. Pending window messages are handled while it runs.
void FindDirs(std::string dir, ui::TStringList& list, bool recurse);

// The folder of the running executable, ending with '\'.
std::string ExecutableFolder();

// The Windows wallpaper folder under the given Windows directory:
// "C:\Windows" and "C:\Windows\" both give "C:\Windows\Web\Wallpaper\".
std::string WallpaperFolderUnder(const std::string& windowsDirectory);
// The same under this system's Windows directory.
std::string SystemWallpaperFolder();

}  // namespace vorn
