#pragma once
// What runs of the real program need to know of its main window: where its
// layout puts the series items and the series page's "Set as Wallpaper"
// button (client coordinates), and in which order the series items come.
#include <windows.h>

#include <string>
#include <vector>

namespace apptest {

// Under the 32-pixel top bar, its 6-pixel strip and the group's 28-pixel
// header, 26 pixels an item.
inline POINT seriesItemPoint(int index) { return {80, 32 + 6 + 28 + 26 * index + 13}; }

// An item of the "Help" group, below the series group of `seriesCount`
// items (38 + 26 each at rest) and the 30-pixel "Other Wallpapers" group;
// `visibleIndex` counts the shown items only.
inline POINT helpItemPoint(int seriesCount, int visibleIndex) {
    const int helpTop = 32 + 6 + (26 * seriesCount + 38) + 30;
    return {80, helpTop + 28 + 7 + 26 * visibleIndex + 13};
}

// In the 270-wide bar at the right of the page's bottom bar, above the
// window's 32-pixel bottom bar and its strip.
inline POINT setButtonPoint(HWND main) {
    RECT client;
    GetClientRect(main, &client);
    return {client.right - 270 + 146 + 59, client.bottom - 38 - 32 + 3 + 11};
}

// The visible wallpaper folders in the order the file system lists them,
// which is the order of the series items.
inline std::vector<std::wstring> listedWallpaperFolders(const std::wstring& catalogue) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((catalogue + L"*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
        names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

}  // namespace apptest
