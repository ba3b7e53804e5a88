/*
 * Shows the shell's folder picker, optionally rooted at one of six special folders, and hands back
 * the picked item's file-system path with a trailing backslash.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include "controls/browser/shell_paths.h"
#include "ui/core/text.h"

namespace vorn {

bool BrowseForDir(HWND owner, std::string& resultPath, int rootKind, bool includeFiles) {
    static const int roots[] = {CSIDL_DESKTOP,  CSIDL_COMMON_PROGRAMS,  CSIDL_PRINTERS,
                                CSIDL_PERSONAL, CSIDL_COMMON_STARTMENU, CSIDL_NETWORK};
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pszDisplayName = displayName;
    info.lpszTitle = L"Please specify a directory";
    info.ulFlags = includeFiles ? BIF_BROWSEINCLUDEFILES : 0;
    PIDLIST_ABSOLUTE root = nullptr;
    // A rootKind of 1 to 6 picks roots[0] to roots[5], so 4 roots the dialog at CSIDL_PERSONAL;
    // any other value, or a failed lookup, leaves pidlRoot null.
    if (rootKind >= 1 && rootKind <= 6 && SUCCEEDED(SHGetSpecialFolderLocation(owner, roots[rootKind - 1], &root)))
        info.pidlRoot = root;
    PIDLIST_ABSOLUTE picked = SHBrowseForFolderW(&info);
    bool found = false;
    if (picked) {
        wchar_t path[MAX_PATH] = {};
        // An item with no file-system path fails here or gives an empty path, so the call returns
        // false and resultPath keeps its old value.
        if (SHGetPathFromIDListW(picked, path) && path[0]) {
            resultPath = AddSlash(ui::narrow(path));
            found = true;
        }
        CoTaskMemFree(picked);
    }
    if (root) CoTaskMemFree(root);
    return found;
}

}  // namespace vorn
