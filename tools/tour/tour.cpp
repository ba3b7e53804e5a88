// The tour that `make run` takes without a display: it starts the program in
// the project's Wine prefix, saves screenshots of what a user sees (the
// splash, the main window, its About page, the browser page with a picture
// previewed, the file list's and the folder tree's context menus, the window
// maximised, the desktop after a series wallpaper was set, the tray menu),
// prints the desktop settings and the history, and closes the program through
// its tray menu.
//   tour.exe DIST_FOLDER SCREENSHOT_FOLDER
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/main_window_points.h"
#include "harness/input.h"
#include "harness/processes.h"
#include "harness/pump.h"
#include "harness/registry.h"
#include "harness/screen.h"
#include "harness/standins.h"

namespace {

// The series wallpaper the tour sets: a picture, so the desktop shows it.
constexpr wchar_t kTourWallpaper[] = L"Glass Orchard";
// The tray icon's hidden window and the message the shell sends it.
constexpr wchar_t kTrayWindowClass[] = L"VornTrayIconWindow";
constexpr UINT kTrayCallback = WM_USER + 1;

std::wstring withSlash(std::wstring folder) {
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder;
}

bool screenshot(const std::wstring& folder, const wchar_t* name) {
    const std::wstring path = folder + name + L".bmp";
    const bool saved = harness::saveBmp(harness::captureScreen(), path);
    std::wprintf(L"%ls %ls\n", saved ? L"screenshot" : L"FAILED to save", path.c_str());
    std::fflush(stdout);
    return saved;
}

int fail(const wchar_t* what) {
    std::wprintf(L"tour failed: %ls\n", what);
    std::fflush(stdout);
    return 1;
}

HWND waitForWindow(DWORD process, const wchar_t* className, int timeoutMs, bool visibleOnly = true) {
    HWND window = nullptr;
    harness::pumpUntil([&] { return (window = harness::findTopWindow(process, className, visibleOnly)) != nullptr; },
                       timeoutMs);
    return window;
}

void clickAt(HWND main, POINT point) {
    harness::clickChildAt(main, point.x, point.y);
    harness::pumpFor(300);
}

// A click with the real mouse, which the system delivers to whatever is
// under the pointer (an open menu included).
void realClick(POINT screen, bool rightButton = false) {
    SetCursorPos(screen.x, screen.y);
    harness::pumpFor(200);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
    harness::pumpFor(200);
}

HWND findChildOfClass(HWND parent, const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        HWND found;
    } search{className, nullptr};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (lstrcmpW(name, s->className) != 0) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// In the icon view the parent entry comes first, then the folder's
// pictures, one icon spacing apart: a point on the first picture (client
// coordinates of the list).
POINT firstPicturePoint(HWND list) {
    const LRESULT spacing = SendMessageW(list, LVM_GETITEMSPACING, FALSE, 0);
    return {LOWORD(spacing) + LOWORD(spacing) / 2, 20};
}

// The browser page, shown by a click on the "Other Wallpapers" group (the
// one below the series group), with the first picture of the listed folder
// clicked so that the preview shows it.
bool showBrowserPage(HWND main) {
    POINT series = apptest::seriesItemPoint(0);
    ClientToScreen(main, &series);
    RECT group;
    if (!GetWindowRect(WindowFromPoint(series), &group)) return false;
    POINT other{group.left + 80, group.bottom + 14};
    ScreenToClient(main, &other);
    clickAt(main, other);
    HWND list = findChildOfClass(main, L"SysListView32");
    if (!list || !IsWindowVisible(list)) return false;
    const POINT point = firstPicturePoint(list);
    const LPARAM picture = MAKELPARAM(point.x, point.y);
    // The release waits in the queue when the press is handled: the
    // list-view follows the mouse itself while the button is down.
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, picture);
    PostMessageW(list, WM_LBUTTONUP, 0, picture);
    harness::pumpFor(800);
    return true;
}

void realKey(WORD key) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
    harness::pumpFor(200);
}

// A SendTo entry as Windows users have them: "Documents", a shortcut to the
// documents folder, so the file list's Send To sub-menu shows one with its
// shell icon. Returns the shortcut's path (empty when it couldn't be made).
std::wstring addSendToEntry() {
    wchar_t sendTo[MAX_PATH] = {}, documents[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_SENDTO | CSIDL_FLAG_CREATE, nullptr, 0, sendTo)) ||
        FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, documents)))
        return {};
    const std::wstring path = std::wstring(sendTo) + L"\\Documents.lnk";
    bool saved = false;
    CoInitialize(nullptr);
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->SetPath(documents)) &&
            SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            saved = SUCCEEDED(file->Save(path.c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return saved ? path : std::wstring();
}

// The file list's context menu, opened by a right click on the picture the
// browser page shows, with its Send To sub-menu open.
bool showFileListMenu(const harness::Process& program, HWND main, const std::wstring& shots) {
    HWND list = findChildOfClass(main, L"SysListView32");
    if (!list || !IsWindowVisible(list)) return false;
    POINT picture = firstPicturePoint(list);
    ClientToScreen(list, &picture);
    // Picked again first: a shell notice may have read the folder again.
    harness::pumpFor(1000);
    realClick(picture);
    harness::pumpFor(500);
    realClick(picture, true);
    HWND menu = waitForWindow(program.id(), L"#32768", 5000);
    if (!menu) return false;
    // Down to "Send To" and into it.
    for (int i = 0; i < 3; ++i) realKey(VK_DOWN);
    realKey(VK_RIGHT);
    harness::pumpFor(500);
    const bool saved = screenshot(shots, L"4-file-list-menu");
    realKey(VK_ESCAPE);
    realKey(VK_ESCAPE);
    harness::pumpFor(300);
    return saved;
}

// The folder tree's context menu, opened by a right click on the tree of
// the browser page; Escape closes it again.
bool showFolderTreeMenu(const harness::Process& program, HWND main, const std::wstring& shots) {
    HWND tree = findChildOfClass(main, L"SysTreeView32");
    if (!tree || !IsWindowVisible(tree)) return false;
    RECT bounds;
    GetClientRect(tree, &bounds);
    const LPARAM at = MAKELPARAM(40, bounds.bottom / 3);
    // The release waits in the queue: the tree-view follows the mouse
    // itself while the button is down.
    PostMessageW(tree, WM_RBUTTONDOWN, MK_RBUTTON, at);
    PostMessageW(tree, WM_RBUTTONUP, 0, at);
    HWND menu = waitForWindow(program.id(), L"#32768", 5000);
    if (!menu) return false;
    harness::pumpFor(500);
    const bool saved = screenshot(shots, L"4b-folder-tree-menu");
    realKey(VK_ESCAPE);
    harness::pumpFor(300);
    return saved;
}

void printDesktopSettings() {
    for (const wchar_t* name : {L"Wallpaper", L"TileWallpaper", L"WallpaperStyle"}) {
        const auto value = harness::readRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop", name);
        std::wprintf(L"HKCU\\Control Panel\\Desktop %ls = \"%ls\"\n", name, value ? value->c_str() : L"(missing)");
    }
}

void printHistory(const std::wstring& file) {
    std::wprintf(L"wall.dat:\n");
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        std::wprintf(L"  (none)\n");
        return;
    }
    std::string bytes(1 << 16, '\0');
    DWORD read = 0;
    ReadFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(handle);
    bytes.resize(read);
    std::printf("%s", bytes.c_str());
    std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return fail(L"usage: tour.exe DIST_FOLDER SCREENSHOT_FOLDER");
    const std::wstring dist = withSlash(argv[1]);
    const std::wstring shots = withSlash(argv[2]);

    if (!harness::ensureDesktopStandin()) return fail(L"the desktop stand-in did not start");
    // Start from one of Windows' own wallpapers and an empty history, so the
    // tour shows the same each time: setting the series wallpaper records
    // the one it replaces.
    DeleteFileW((dist + L"wall.dat").c_str());
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    harness::writeRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"Wallpaper",
                            withSlash(windows) + L"Web\\Wallpaper\\Dunes.jpg");
    harness::writeRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"ConvertedWallpaper", L"");
    // Removed again however the tour ends.
    struct RemovedAtEnd {
        std::wstring path;
        ~RemovedAtEnd() {
            if (!path.empty()) DeleteFileW(path.c_str());
        }
    } sendToEntry{addSendToEntry()};
    harness::Process program = harness::startProcess(L"\"" + dist + L"vorn.exe\"", dist);
    if (!program.valid()) return fail(L"vorn.exe could not be started");
    bool ok = true;

    if (waitForWindow(program.id(), L"TForm3", 20000)) {
        harness::pumpFor(500);
        ok &= screenshot(shots, L"1-splash");
    } else {
        ok = false;
        std::wprintf(L"the splash window did not appear\n");
    }

    HWND main = waitForWindow(program.id(), L"TForm1", 30000);
    if (!main) return fail(L"the main window did not appear");
    harness::pumpFor(1500);
    ok &= screenshot(shots, L"2-main-window");

    // The About page, its text scrolling up wrapped to the column.
    const std::vector<std::wstring> series = apptest::listedWallpaperFolders(dist + L"VORN\\");
    clickAt(main, apptest::helpItemPoint(static_cast<int>(series.size()), 2));
    // The text comes in from the bottom: let a few of its lines up first.
    harness::pumpFor(9000);
    ok &= screenshot(shots, L"2b-about-page");

    if (showBrowserPage(main)) {
        ok &= screenshot(shots, L"3-browser-page");
        if (!showFileListMenu(program, main, shots)) {
            ok = false;
            std::wprintf(L"the file list's menu did not open\n");
        }
        if (!showFolderTreeMenu(program, main, shots)) {
            ok = false;
            std::wprintf(L"the folder tree's menu did not open\n");
        }
    } else {
        ok = false;
        std::wprintf(L"the browser page did not show\n");
    }
    PostMessageW(main, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    harness::pumpFor(1500);
    ok &= screenshot(shots, L"5-main-window-maximised");
    PostMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
    harness::pumpFor(1000);

    // Select the series wallpaper in the task pane and press "Set as Wallpaper".
    int index = -1;
    for (size_t i = 0; i < series.size(); ++i)
        if (series[i] == kTourWallpaper) index = static_cast<int>(i);
    if (index < 0) return fail(L"the tour's wallpaper is not installed");
    harness::clearJournal();
    clickAt(main, apptest::seriesItemPoint(index));
    clickAt(main, apptest::setButtonPoint(main));
    const bool shown = harness::pumpUntil(
        [] {
            for (const std::string& line : harness::journalCalls({"DesktopShows"}))
                if (line.find("Glass Orchard.jpg") != std::string::npos) return true;
            return false;
        },
        15000);
    if (!shown) {
        ok = false;
        std::wprintf(L"the desktop did not show the wallpaper\n");
    }
    // Minimising hides the program to the notification area, so the whole
    // desktop shows.
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    harness::pumpFor(1500);
    ok &= screenshot(shots, L"6-desktop-after-set");
    printDesktopSettings();
    printHistory(dist + L"wall.dat");

    // The tray icon's menu, opened as a right click on the icon opens it
    // (the shell sends the button messages, then the context-menu request).
    HWND tray = waitForWindow(program.id(), kTrayWindowClass, 5000, false);
    if (!tray) return fail(L"the tray icon's window was not found");
    PostMessageW(tray, kTrayCallback, 0, WM_RBUTTONDOWN);
    PostMessageW(tray, kTrayCallback, 0, WM_RBUTTONUP);
    PostMessageW(tray, kTrayCallback, 0, WM_CONTEXTMENU);
    HWND menu = waitForWindow(program.id(), L"#32768", 5000);
    if (!menu) return fail(L"the tray menu did not open");
    harness::pumpFor(500);
    ok &= screenshot(shots, L"7-tray-menu");
    // "Close Application" is the menu's last item, clicked as a user would.
    RECT menuBounds;
    GetWindowRect(menu, &menuBounds);
    realClick({menuBounds.left + 40, menuBounds.bottom - 14});

    const DWORD exitCode = program.waitForExit(15000);
    std::wprintf(L"vorn.exe exit code: %lu\n", exitCode);
    std::fflush(stdout);
    if (exitCode == STILL_ACTIVE) {
        program.kill();
        return fail(L"the program did not close from its tray menu");
    }
    return ok && exitCode == 0 ? 0 : 1;
}
