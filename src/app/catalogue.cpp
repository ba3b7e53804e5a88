/*
 * Lists the series folders on disk and works out the program's folder and the system's wallpaper
 * folder. FindDirs walks one folder with the Win32 find API. It keeps the target list in update
 * mode for the whole walk and handles pending window messages between entries, so the window stays
 * responsive. Two small guards end the update mode and close the find handle on any exit,
 * including an exception.
 */
#include "app/catalogue.h"

#include <windows.h>

#include "controls/browser/shell_paths.h"
#include "ui/core/text.h"
#include "ui/forms/application.h"

namespace vorn {

namespace {

// Does nothing while no application object exists, so a scan can also run without one.
void processMessages() {
    if (ui::Application) ui::Application->ProcessMessages();
}

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path;
}

// Leaves the list's update mode however the scan ends.
class ListUpdate {
public:
    // Each recursive FindDirs call makes its own guard, so a recursive scan begins and ends update
    // mode once for every folder it visits.
    explicit ListUpdate(ui::TStringList& list) : list_(list) { list_.BeginUpdate(); }
    ~ListUpdate() {
        processMessages();
        list_.EndUpdate();
    }
    ListUpdate(const ListUpdate&) = delete;
    ListUpdate& operator=(const ListUpdate&) = delete;

private:
    ui::TStringList& list_;
};

class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

void FindDirs(std::string dir, ui::TStringList& list, bool recurse) {
    ListUpdate update(list);
    processMessages();
    // Example: "C:\X" becomes "C:\X\", so the search pattern is "C:\X\*.*".
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    WIN32_FIND_DATAW found;
    FindHandle search(FindFirstFileExW(ui::widen(dir + "*.*").c_str(), FindExInfoBasic, &found,
                                       FindExSearchLimitToDirectories, nullptr, 0));
    if (!search.valid()) return;
    do {
        // Hidden and system entries are left out, as a folder listing that
        // asks only for ordinary folders does.
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        processMessages();
        const std::string name = ui::narrow(found.cFileName);
        if (name == "." || name == "..") continue;
        // A sub-folder is added only when FolderExists also accepts the joined path, but it is
        // searched recursively even when it is not added.
        if (FolderExists(dir + name)) list.Add(dir + name);
        if (recurse) FindDirs(dir + name, list, recurse);
    } while (FindNextFileW(search.get(), &found));
}

std::string ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A result equal to the buffer size means the name was cut short. With 260 characters and
        // a 300-character path, the first call returns 260, the buffer grows to 520, and the
        // second call fits.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // Keeps everything up to and including the last backslash, so "C:\Apps\v.exe" gives
    // "C:\Apps\".
    return ui::narrow(path.substr(0, path.rfind(L'\\') + 1));
}

std::string WallpaperFolderUnder(const std::string& windowsDirectory) {
    return withSlash(windowsDirectory) + "Web\\Wallpaper\\";
}

std::string SystemWallpaperFolder() {
    wchar_t buffer[261] = {};
    GetWindowsDirectoryW(buffer, 261);
    return WallpaperFolderUnder(ui::narrow(buffer));
}

}  // namespace vorn
