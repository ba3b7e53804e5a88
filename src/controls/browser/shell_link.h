#pragma once
// Shell shortcuts (.lnk files): making one that points at a file and reading
// where one points, through the shell's link object.
#include <windows.h>

#include <string>

namespace vorn {

class TShellLink {
public:
    // Saves a shortcut to `target` as `linkPath`, starting in `folder`, with
    // `description`. False when any step fails (nothing is left behind then).
    static bool Save(const std::string& target, const std::string& folder, const std::string& description,
                     const std::string& linkPath);
    // The path the shortcut `linkPath` points at, resolved by the shell
    // (a moved target is looked for, without asking the user); empty when it
    // can't be read.
    static std::string Target(const std::string& linkPath, HWND owner);
};

// The first of "name.lnk", "name (2).lnk", "name (3).lnk" ... in `folder`
// that nothing uses yet.
std::string FreeShortcutPath(const std::string& folder, const std::string& name);

}  // namespace vorn
