/*
 * Colour arithmetic for the menu painter. Channel shifts are clamped to 0..255 and, given a device
 * context, snapped to the nearest colour it can show. The bitmap helpers read scanlines as three
 * bytes per pixel in blue, green, red order. mapPixels caches the last mapping, so a run of equal
 * pixels costs one conversion.
 */
#include "controls/menus/menu_styler_colors.h"

#include <algorithm>
#include <functional>

#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"

namespace vorn {

namespace {

// Without a DC, or when GetNearestColor returns CLR_INVALID, the clamped colour is returned as is.
ui::TColor deviceColor(int red, int green, int blue, HDC dc) {
    const COLORREF rgb = RGB(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
    if (!dc) return rgb;
    const COLORREF nearest = GetNearestColor(dc, rgb);
    return nearest == CLR_INVALID ? rgb : nearest;
}

// Moves a channel p percent of the way to 255. Example: 100 at 30% gives 100 + round(46.5) = 146;
// the half goes to the even 46.
int lightenChannel(int value, int percent) {
    return value + RoundHalfEven(static_cast<long long>(255 - value) * percent, 100);
}

// Rewrites every pixel through `change`, which is asked again only when a
// pixel differs from the one visited before it.
void mapPixels(ui::TBitmap& bitmap, const std::function<COLORREF(COLORREF)>& change) {
    // first forces the first pixel through change, since last's initial 0 would match a black
    // pixel.
    bool first = true;
    COLORREF last = 0;
    COLORREF mapped = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            uint8_t* pixel = row + x * 3;
            const COLORREF colour = RGB(pixel[2], pixel[1], pixel[0]);
            if (first || colour != last) {
                last = colour;
                mapped = change(colour);
                first = false;
            }
            pixel[0] = GetBValue(mapped);
            pixel[1] = GetGValue(mapped);
            pixel[2] = GetRValue(mapped);
        }
    }
    bitmap.Modified();
}

}  // namespace

// A negative divisor is folded into the numerator. The quotient is floored, then raised when the
// remainder is over half the divisor, or exactly half and the floor is odd. Examples: 5/2 gives 2,
// 7/2 gives 4, -5/2 floors to -3 and rounds to -2.
int RoundHalfEven(long long n, long long d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    long long q = n / d;
    long long r = n % d;
    if (r < 0) {  // floor division
        --q;
        r += d;
    }
    if (2 * r > d || (2 * r == d && (q % 2 != 0))) ++q;
    return static_cast<int>(q);
}

ui::TColor LightenColor(ui::TColor color, int percent, HDC dc) {
    const COLORREF rgb = ui::ColorToRGB(color);
    percent = std::min(percent, 100);
    return deviceColor(lightenChannel(GetRValue(rgb), percent), lightenChannel(GetGValue(rgb), percent),
                       lightenChannel(GetBValue(rgb), percent), dc);
}

// The clamping is done in deviceColor. A negative amount lightens: -40 adds 40 to red and blue and
// 42 to green.
ui::TColor DarkenColor(ui::TColor color, int amount, HDC dc) {
    const COLORREF rgb = ui::ColorToRGB(color);
    return deviceColor(GetRValue(rgb) - amount, GetGValue(rgb) - amount + 2, GetBValue(rgb) - amount, dc);
}

ui::TColor GrayColor(ui::TColor color, int amount, HDC dc) {
    const COLORREF rgb = ui::ColorToRGB(color);
    const int grey = std::min(240, std::min(amount, 100) + (GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb)) / 3);
    return deviceColor(grey, grey, grey, dc);
}

void LightenBitmap(ui::TBitmap& bitmap, int percent) {
    mapPixels(bitmap, [&](COLORREF c) { return LightenColor(c, std::min(percent, 100)); });
}

void GrayBitmap(ui::TBitmap& bitmap, int amount) {
    mapPixels(bitmap, [&](COLORREF c) { return GrayColor(c, amount); });
}

// The key is read from the first pixel of the last scanline, and pixels of that colour cast no
// shadow; an empty bitmap paints nothing.
void DrawBitmapShadow(ui::TBitmap& bitmap, ui::TCanvas& canvas, int x, int y, ui::TColor shadow) {
    if (bitmap.Empty()) return;
    const uint8_t* keyPixel = bitmap.ScanLine(bitmap.Height() - 1);
    const COLORREF key = RGB(keyPixel[2], keyPixel[1], keyPixel[0]);
    for (int row = 0; row < bitmap.Height(); ++row) {
        const uint8_t* line = bitmap.ScanLine(row);
        for (int col = 0; col < bitmap.Width(); ++col) {
            const uint8_t* pixel = line + col * 3;
            if (RGB(pixel[2], pixel[1], pixel[0]) != key) canvas.SetPixels(x + col, y + row, shadow);
        }
    }
}

}  // namespace vorn
