/*
 * Runs shell file operations for the browser and checks names. DoFileOperation turns a source and
 * a target path string into the shell's NUL-terminated lists, lets the operation be undone, and
 * reports its result and whether it was stopped. FileDirExists looks a path up and shows an error
 * box when the path is found.
 */
#include "controls/browser/file_operations.h"

#include "controls/browser/shell_paths.h"
#include "controls/browser/texts/browser_texts.h"
#include "ui/core/seams.h"
#include "ui/core/text.h"

namespace vorn {

namespace {

// A path or a list as the shell reads it: NUL after each path and one more
// at the end.
std::wstring doubleNulList(const std::string& paths) {
    // An empty path still gives a valid empty list: two NULs.
    if (paths.empty()) return std::wstring(2, L'\0');
    std::wstring list = ui::widen(paths);
    // Text that already ends in NUL needs only the closing one.
    if (list.back() != L'\0') list.push_back(L'\0');
    list.push_back(L'\0');
    return list;
}

}  // namespace

bool DoFileOperation(UINT operation, const std::string& source, const std::string& target, FileOpOutcome* outcome,
                     FILEOP_FLAGS extraFlags) {
    const std::wstring from = doubleNulList(source);
    const std::wstring to = doubleNulList(target);
    SHFILEOPSTRUCTW op{};
    op.hwnd = GetActiveWindow();
    op.wFunc = operation;
    op.pFrom = from.c_str();
    // An empty target passes no target list at all.
    op.pTo = target.empty() ? nullptr : to.c_str();
    op.fFlags = FOF_ALLOWUNDO | extraFlags;
    const int result = SHFileOperationW(&op);
    if (outcome) {
        outcome->result = result;
        // ERROR_CANCELLED (1223) and DE_OPCANCELLED (0x75) are the user's own stops too.
        outcome->aborted = op.fAnyOperationsAborted || result == ERROR_CANCELLED || result == 0x75;
    }
    // A run the user stopped part way counts as failure.
    return result == 0 && !op.fAnyOperationsAborted;
}

bool FileDirExists(const std::string& path) {
    std::string name = path;
    while (!name.empty() && name.back() == '\0') name.pop_back();
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(ui::widen(DelSlash(name)).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    // Callers rely on this message and show none of their own.
    ui::ShowMessageBox(BrowserBoxOwner(), BrowserMessage(txAlreadyExists, {LastPathComponent(name)}),
                       ui::ApplicationTitle(), MB_OK | MB_ICONERROR);
    return true;
}

bool HasInvalidNameChar(const std::string& name) { return name.find_first_of("\\/:*?\"<>|") != std::string::npos; }

}  // namespace vorn
