// Stands in for the desktop that Wine doesn't paint: a window covering the
// virtual screen, kept behind every other window, that shows the wallpaper the
// values of HKCU\Control Panel\Desktop name, the way a real desktop would after
// the shell refresh. Wine broadcasts no WM_SETTINGCHANGE for the refresh, so
// the key itself is watched; WM_SETTINGCHANGE is answered too.
#include <windows.h>

#include <string>
#include <vector>

#include "desktop_picture.h"
#include "journal.h"

namespace {

constexpr wchar_t kClassName[] = L"VornDesktopStandin";
constexpr COLORREF kDesktopColour = RGB(58, 110, 165);
constexpr UINT kSinkMessage = WM_APP + 1;

struct WallpaperSettings {
    std::wstring path;
    std::wstring tile;
    std::wstring style;
    bool operator==(const WallpaperSettings&) const = default;
};

struct DesktopState {
    WallpaperSettings shown;
    standins::DesktopPicture picture;
} g_state;

std::wstring readValue(HKEY key, const wchar_t* name) {
    wchar_t buffer[2048];
    DWORD size = sizeof(buffer) - sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    buffer[size / sizeof(wchar_t)] = 0;
    return buffer;
}

WallpaperSettings readSettings() {
    WallpaperSettings settings;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &key) == ERROR_SUCCESS) {
        settings.path = readValue(key, L"Wallpaper");
        settings.tile = readValue(key, L"TileWallpaper");
        settings.style = readValue(key, L"WallpaperStyle");
        RegCloseKey(key);
    }
    return settings;
}

void reload(HWND window) {
    WallpaperSettings settings = readSettings();
    if (settings == g_state.shown) return;
    const bool samePicture = settings.path == g_state.shown.path;
    g_state.shown = settings;
    if (!samePicture) {
        if (g_state.picture.bitmap) DeleteObject(g_state.picture.bitmap);
        g_state.picture = standins::loadDesktopPicture(settings.path);
    }
    standins::journal(L"DesktopShows", {settings.path, settings.tile, settings.style});
    InvalidateRect(window, nullptr, FALSE);
}

void paintWallpaper(HDC dc, const RECT& area) {
    HBRUSH background = CreateSolidBrush(kDesktopColour);
    const standins::DesktopPicture& picture = g_state.picture;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (!picture.bitmap) {
        FillRect(dc, &area, background);
        if (!g_state.shown.path.empty()) {
            // An HTML page or a format this stand-in can't draw: show its path.
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(255, 255, 255));
            RECT text = area;
            DrawTextW(dc, g_state.shown.path.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        DeleteObject(background);
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture.bitmap);
    if (g_state.shown.tile == L"1") {
        for (int y = 0; y < height; y += picture.height)
            for (int x = 0; x < width; x += picture.width)
                BitBlt(dc, x, y, picture.width, picture.height, source, 0, 0, SRCCOPY);
    } else if (g_state.shown.style == L"2") {
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, 0, 0, width, height, source, 0, 0, picture.width, picture.height, SRCCOPY);
    } else {
        FillRect(dc, &area, background);
        BitBlt(dc, (width - picture.width) / 2, (height - picture.height) / 2, picture.width, picture.height, source,
               0, 0, SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(background);
}

// Wine's virtual desktop keeps drawing a window where it was mapped, on top,
// even after the window moved to the bottom of the z-order. Raising every
// other window again, lowest first, keeps their order and puts them back in
// front of the desktop on the screen too.
void sinkToBottom(HWND desktop) {
    SetWindowPos(desktop, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    std::vector<HWND> above;
    for (HWND w = GetWindow(desktop, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        if (IsWindowVisible(w)) above.push_back(w);
    for (HWND w : above)
        SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

LRESULT CALLBACK desktopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT client;
        GetClientRect(window, &client);
        paintWallpaper(dc, client);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTINGCHANGE:
        reload(window);
        return 0;
    case WM_WINDOWPOSCHANGING:
        // Stay behind every other window.
        reinterpret_cast<WINDOWPOS*>(lParam)->hwndInsertAfter = HWND_BOTTOM;
        return 0;
    case WM_WINDOWPOSCHANGED:
        // Wine raises a window when it maps it, without asking first: go
        // back to the bottom once the change is done.
        if (GetWindow(window, GW_HWNDNEXT)) PostMessageW(window, kSinkMessage, 0, 0);
        return 0;
    case kSinkMessage:
        sinkToBottom(window);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // One desktop per session: a second start leaves the first in place.
    HANDLE once = CreateMutexW(nullptr, FALSE, L"VornDesktopStandinRunning");
    if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;

    WNDCLASSW cls{};
    cls.lpfnWndProc = desktopProc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.lpszClassName = kClassName;
    RegisterClassW(&cls);
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"Desktop", WS_POPUP,
                                  GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                                  GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN), nullptr,
                                  nullptr, instance, nullptr);
    reload(window);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    sinkToBottom(window);
    // Scripts wait for this line before they start what runs on this desktop.
    standins::journal(L"DesktopStarted");

    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_NOTIFY | KEY_READ, nullptr, &key,
                    nullptr);
    HANDLE changed = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    auto watch = [&] { RegNotifyChangeKeyValue(key, FALSE, REG_NOTIFY_CHANGE_LAST_SET, changed, TRUE); };
    watch();
    for (;;) {
        DWORD woke = MsgWaitForMultipleObjects(1, &changed, FALSE, INFINITE, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0) {
            watch();
            reload(window);
            continue;
        }
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                RegCloseKey(key);
                CloseHandle(changed);
                CloseHandle(once);
                return 0;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}
