/*
 * Builds the task pane's header gradient as a 24-bit bitmap of flat colour bands, with each band's
 * leading edge optionally frayed by random pixels of the band before it. Only a 16-pixel strip is
 * built pixel by pixel; the rest is tiled from it. DitherBandColor supplies the band colours, and
 * PutPixel and FillRows write straight into scan lines. The file also draws a bevel frame and an
 * octagonal frame with a canvas, and hands out roll-button glyphs that are loaded once and cached.
 */
#include "controls/taskpane/task_pane_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace vorn {

namespace {

// One generator for the whole process: the dither only needs to look
// irregular, not to repeat.
int RandomBelow(int k) {
    // The generator is seeded from the tick count on the first call only, and every later call
    // continues the same sequence.
    static std::minstd_rand generator(GetTickCount());
    // A k of 0 or less returns 0, so the distribution is never built with an inverted range such
    // as (0, -1).
    if (k <= 0) return 0;
    return std::uniform_int_distribution<int>(0, k - 1)(generator);
}

// Writes three bytes at x * 3 of row y, blue first. The bitmap must therefore be 24 bits per pixel
// and x, y must lie inside it, because nothing here checks bounds.
void PutPixel(ui::TBitmap& bitmap, int x, int y, COLORREF colour) {
    uint8_t* p = bitmap.ScanLine(y) + x * 3;
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
}

// Both ranges are half-open: rows y0 up to y1 - 1 and columns x0 up to x1 - 1.
void FillRows(ui::TBitmap& bitmap, int y0, int y1, int x0, int x1, COLORREF colour) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) PutPixel(bitmap, x, y, colour);
}

// A roll-button glyph of the program's resources, its magenta drawn transparent.
std::unique_ptr<ui::TBitmap> LoadGlyph(const char* name) {
    // The bitmap comes from the executable's own resources, and kRollGlyphBackground is set as its
    // transparent key colour.
    auto bitmap = std::make_unique<ui::TBitmap>();
    bitmap->LoadFromResourceName(GetModuleHandleW(nullptr), name);
    bitmap->SetTransparentColor(kRollGlyphBackground);
    bitmap->SetTransparent(true);
    return bitmap;
}

}  // namespace

// step = (high - low) / (bands - 1), so index 0 gives low and index bands - 1 gives high. For
// example, a channel from 0 to 10 over 5 bands has step 2.5; index 1 gives lrint(2.5) = 2 and
// index 3 gives lrint(7.5) = 8.
COLORREF DitherBandColor(COLORREF low, COLORREF high, int bands, int index) {
    auto channel = [&](int lowValue, int highValue) {
        const double step = static_cast<double>(highValue - lowValue) / (bands - 1);
        return static_cast<BYTE>(lowValue + std::lrint(index * step));
    };
    return RGB(channel(GetRValue(low), GetRValue(high)), channel(GetGValue(low), GetGValue(high)),
               channel(GetBValue(low), GetBValue(high)));
}

void BuildDitheredGradient(int width, int height, ui::TColor from, ui::TColor to, int bands, TDitherDirection direction,
                           bool dithered, ui::TBitmap& target) {
    if (width <= 0 || height <= 0) return;
    target.SetSize(width, height);
    const COLORREF start = ui::ColorToRGB(from);
    const COLORREF end = ui::ColorToRGB(to);
    // For ddRight and ddBottom, low is `to`, so band 0 at the left or top takes `to` and the last
    // band takes `from`.
    const bool forward = direction == ddLeft || direction == ddTop;
    const COLORREF low = forward ? start : end;
    const COLORREF high = forward ? end : start;
    std::vector<COLORREF> band(static_cast<size_t>(bands));
    for (int i = 0; i < bands; ++i) band[static_cast<size_t>(i)] = DitherBandColor(low, high, bands, i);

    // The start-colour fill comes first. The bands then cover it, since their edges run from
    // MulDiv(0, …) = 0 to MulDiv(bands, …) = width or height.
    FillRows(target, 0, height, 0, width, start);
    constexpr int kTile = 16;
    if (direction == ddLeft || direction == ddRight) {
        for (int i = 0; i < bands; ++i) {
            // MulDiv rounds i * width / bands. For width 100 and 3 bands, the edges are 0, 33, 67
            // and 100.
            const int x0 = MulDiv(i, width, bands);
            const int x1 = MulDiv(i + 1, width, bands);
            FillRows(target, 0, height, x0, x1, band[static_cast<size_t>(i)]);
            // Band 0 has no earlier band, so it is never frayed.
            if (!dithered || i == 0) continue;
            // Only the first min(16, height) rows are frayed. In each row, k runs from 0 to width
            // / (bands - 1) and each pixel lands at x0 plus a value below k. Pixels therefore
            // crowd near the edge: k = 0 and k = 1 both land exactly on x0.
            for (int y = 0; y < std::min(kTile, height); ++y)
                for (int k = 0; k <= width / (bands - 1); ++k) {
                    const int x = x0 + RandomBelow(k);
                    // Offsets in the last band can run past the bitmap's width, so those pixels
                    // are skipped.
                    if (x >= 0 && x < width) PutPixel(target, x, y, band[static_cast<size_t>(i - 1)]);
                }
        }
        const size_t rowBytes = static_cast<size_t>(width) * 3;
        // Every row from 16 down copies row y % 16, so the random pattern repeats every 16 rows.
        for (int y = kTile; y < height; ++y) std::copy_n(target.ScanLine(y % kTile), rowBytes, target.ScanLine(y));
    } else {
        for (int i = 0; i < bands; ++i) {
            const int y0 = MulDiv(i, height, bands);
            const int y1 = MulDiv(i + 1, height, bands);
            FillRows(target, y0, y1, 0, width, band[static_cast<size_t>(i)]);
            if (!dithered || i == 0) continue;
            // Each pick frays a whole row, y0 plus a value below k, but only its first 16 columns.
            // Those columns are then tiled across the row below.
            for (int k = 0; k <= height / (bands - 1); ++k) {
                const int y = y0 + RandomBelow(k);
                if (y < 0 || y >= height) continue;
                for (int x = 0; x < std::min(kTile, width); ++x)
                    PutPixel(target, x, y, band[static_cast<size_t>(i - 1)]);
            }
        }
        // In every row, each column from 16 onwards copies column x % 16.
        for (int y = 0; y < height; ++y) {
            uint8_t* row = target.ScanLine(y);
            for (int x = kTile; x < width; ++x) std::copy_n(row + (x % kTile) * 3, 3, row + x * 3);
        }
    }
    // Called after the direct scan-line writes.
    target.Modified();
}

void DrawFrame3D(ui::TCanvas& canvas, const RECT& rect, ui::TColor topLeft, ui::TColor bottomRight) {
    canvas.Pen().SetColor(topLeft);
    // Both lines stay inside `rect` because they use right - 1 and bottom - 1. The second line
    // starts one pixel below the top-right corner, which the first line already covers.
    canvas.Polyline({{rect.left, rect.bottom - 1}, {rect.left, rect.top}, {rect.right - 1, rect.top}});
    canvas.Pen().SetColor(bottomRight);
    canvas.Polyline({{rect.right - 1, rect.top + 1}, {rect.right - 1, rect.bottom - 1}, {rect.left, rect.bottom - 1}});
}

void DrawRoundedFrame(ui::TCanvas& canvas, const RECT& rect, ui::TColor frame, int cut) {
    // With a cut of 0 the eight points collapse into the four corners of a plain rectangle.
    const int r = cut;
    const int right = rect.right - 1;
    const int bottom = rect.bottom - 1;
    canvas.Pen().SetColor(frame);
    canvas.Polygon({{rect.left + r, rect.top},
                    {right - r, rect.top},
                    {right, rect.top + r},
                    {right, bottom - r},
                    {right - r, bottom},
                    {rect.left + r, bottom},
                    {rect.left, bottom - r},
                    {rect.left, rect.top + r}});
}

ui::TBitmap& RollGlyph(TRollGlyph glyph, int variant) {
    // Built once on the GUI thread, the only one that paints.
    static const std::array<std::unique_ptr<ui::TBitmap>, 6> glyphs = {
        LoadGlyph("CustomTaskGroupCOLLAPSE0"), LoadGlyph("CustomTaskGroupCOLLAPSE1"),
        LoadGlyph("CustomTaskGroupCOLLAPSE2"), LoadGlyph("CustomTaskGroupEXPAND0"),
        LoadGlyph("CustomTaskGroupEXPAND1"),   LoadGlyph("CustomTaskGroupEXPAND2"),
    };
    // Collapse glyphs sit at 0 to 2 and expand glyphs at 3 to 5, and the variant is clamped to 0
    // to 2. For example, rgExpand with variant 7 gives 3 + 2 = 5, the pressed expand glyph.
    const int index = (glyph == rgExpand ? 3 : 0) + std::clamp(variant, 0, 2);
    // The reference points into a function-local static that lasts for the whole process, so
    // callers must not free it.
    return *glyphs[static_cast<size_t>(index)];
}

}  // namespace vorn
