#pragma once
// The colour and picture arithmetic of the flat menu look: lighter, darker
// and grey versions of a colour (brought to the nearest colour the device can
// show), faded and greyed icons, and an icon's drop shadow.
#include <windows.h>

#include "ui/graphics/colors.h"

namespace ui {
class TBitmap;
class TCanvas;
}  // namespace ui

namespace vorn {

// n / d rounded to the nearest integer, halves to the even neighbour.
int RoundHalfEven(long long n, long long d);

// Each channel v becomes v + round((255 - v) * p / 100); p is capped at 100.
// With a device context the result is the nearest colour it can show.
ui::TColor LightenColor(ui::TColor color, int percent, HDC dc = nullptr);
// Red and blue less by n, green less by n - 2, each kept in 0..255; a
// negative n lightens.
ui::TColor DarkenColor(ui::TColor color, int amount, HDC dc = nullptr);
// A grey: min(n, 100) + the channels' mean, at most 240.
ui::TColor GrayColor(ui::TColor color, int amount, HDC dc = nullptr);

// Every pixel lightened (percent capped at 100) or greyed. A colour is
// recomputed only where a pixel differs from the one before it.
void LightenBitmap(ui::TBitmap& bitmap, int percent);
void GrayBitmap(ui::TBitmap& bitmap, int amount);
// Paints `shadow` onto the canvas at (x + col, y + row) for every pixel of
// the bitmap that differs from its bottom-left (key) pixel.
void DrawBitmapShadow(ui::TBitmap& bitmap, ui::TCanvas& canvas, int x, int y, ui::TColor shadow);

}  // namespace vorn
