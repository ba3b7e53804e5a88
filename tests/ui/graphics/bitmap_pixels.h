#pragma once
// Reading and painting the pixels of a TBitmap in graphics tests.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"

namespace graphics_test {

// The pixel at (x, y) as a COLORREF, read from the bitmap's memory.
inline COLORREF pixelOf(const ui::TBitmap& bitmap, int x, int y) {
    const uint8_t* p = bitmap.ScanLine(y) + 3 * x;
    return RGB(p[2], p[1], p[0]);
}

// A bitmap of width x height filled with `color`.
inline void fill(ui::TBitmap& bitmap, ui::TColor color) {
    ui::TCanvas& canvas = bitmap.Canvas();
    canvas.Brush().SetStyle(ui::bsSolid);
    canvas.Brush().SetColor(color);
    canvas.FillRect(RECT{0, 0, bitmap.Width(), bitmap.Height()});
}

// How many pixels of `area` have exactly `color`.
inline int countColour(const ui::TBitmap& bitmap, const RECT& area, COLORREF color) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (pixelOf(bitmap, x, y) == color) ++count;
    return count;
}

// A row of the bitmap as text, one character per pixel from `legend`
// (colour, character) and '?' for any other colour; failures then show the
// row as a picture.
inline std::string rowText(const ui::TBitmap& bitmap, int y,
                           std::initializer_list<std::pair<COLORREF, char>> legend) {
    std::string text;
    for (int x = 0; x < bitmap.Width(); ++x) {
        char c = '?';
        for (const auto& [colour, mark] : legend)
            if (pixelOf(bitmap, x, y) == colour) c = mark;
        text += c;
    }
    return text;
}

}  // namespace graphics_test
