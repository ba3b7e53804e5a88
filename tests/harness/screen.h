#pragma once
// Reading back what is on the screen or in a window, pixel by pixel.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace harness {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rows;  // top row first, 0x00RRGGBB

    // The colour at (x, y) as a COLORREF (0x00BBGGRR), like GetPixel.
    COLORREF at(int x, int y) const;
    bool empty() const { return rows.empty(); }
};

// Copies a rectangle of the screen (the Wine virtual desktop).
Pixels captureScreen(const RECT& area);
Pixels captureScreen();

// Renders a window's client area, with its child windows, into a memory
// bitmap through WM_PRINT, so the window need not be uncovered on the screen.
Pixels captureClient(HWND window);

// Saves pixels as a 24-bit BMP file; false when the file can't be written.
bool saveBmp(const Pixels& pixels, const std::wstring& path);

// True when the two colours differ by at most `tolerance` in each channel.
bool colourNear(COLORREF a, COLORREF b, int tolerance = 8);

}  // namespace harness
