#pragma once
#include <windows.h>

#include <string>

namespace standins {

// A wallpaper picture loaded for the desktop stand-in: a DIB section, or null
// when the file isn't a JPEG or BMP that could be read.
struct DesktopPicture {
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
};

DesktopPicture loadDesktopPicture(const std::wstring& path);

}  // namespace standins
