#pragma once
// ForEachEntry: every entry of a folder, read with the system's
// critical-error boxes kept away (an empty floppy or a vanished network
// share answers with an error, never with a box the user must click away).
#include <windows.h>

#include <string>

#include "controls/browser/quiet_drive_errors.h"
#include "controls/browser/shell_paths.h"
#include "ui/core/text.h"

namespace vorn {

// Calls `visit(const WIN32_FIND_DATAW&)` for every entry of `folder`
// ("." and ".." included) until it returns false. False when the folder
// couldn't be read at all; an empty folder or drive is read fine.
template <typename Visit>
bool ForEachEntry(const std::string& folder, Visit visit) {
    QuietDriveErrors quiet;
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(ui::widen(AddSlash(folder) + "*.*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    bool more = true;
    while (more && visit(data)) more = FindNextFileW(search, &data) != 0;
    FindClose(search);
    return true;
}

}  // namespace vorn
