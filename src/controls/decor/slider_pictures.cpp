/*
 * Draws the slider's default pictures in code into bitmaps the caller supplies. The ruler is a
 * flat fill with a three-line groove and eleven tick marks. The thumb is two pill-shaped frames
 * side by side, with the right one darker, in the left-normal, right-pressed layout that a
 * two-frame thumb picture uses.
 */
#include "controls/decor/slider_pictures.h"

#include "ui/graphics/canvas.h"

namespace vorn {

namespace {

// A rounded bar from `light` at the top to `dark` at the bottom.
void drawPill(ui::TCanvas& canvas, const RECT& r, ui::TColor light, ui::TColor dark, ui::TColor edge) {
    const int height = r.bottom - r.top;
    for (int y = 0; y < height; ++y) {
        // t runs from 0 on the top row to 1 on the bottom row. Example: height 8, row 3 gives 3/7
        // ≈ 0.43. A one-row bar uses 0 so it never divides by zero.
        const double t = height > 1 ? double(y) / (height - 1) : 0;
        // Adding 0.5 before the conversion rounds each channel to the nearest value.
        auto mix = [t](int a, int b) { return static_cast<uint8_t>(a + (b - a) * t + 0.5); };
        canvas.Pen().SetColor(ui::RGBColor(mix(ui::RedOf(light), ui::RedOf(dark)),
                                           mix(ui::GreenOf(light), ui::GreenOf(dark)),
                                           mix(ui::BlueOf(light), ui::BlueOf(dark))));
        // The first and last rows are one pixel shorter at each end, which rounds the corners.
        const int inset = (y == 0 || y == height - 1) ? 1 : 0;
        canvas.MoveTo(r.left + inset, r.top + y);
        canvas.LineTo(r.right - inset, r.top + y);
    }
    canvas.Pen().SetColor(edge);
    // The outline leaves out the four corner pixels. GDI's LineTo stops short of its end point, so
    // each edge ends one pixel inside r.right or r.bottom.
    canvas.MoveTo(r.left + 1, r.top);
    canvas.LineTo(r.right - 1, r.top);
    canvas.MoveTo(r.left + 1, r.bottom - 1);
    canvas.LineTo(r.right - 1, r.bottom - 1);
    canvas.MoveTo(r.left, r.top + 1);
    canvas.LineTo(r.left, r.bottom - 1);
    canvas.MoveTo(r.right - 1, r.top + 1);
    canvas.LineTo(r.right - 1, r.bottom - 1);
}

}  // namespace

void DrawDefaultSliderRuler(ui::TBitmap& ruler) {
    ruler.SetSize(191, 11);
    ui::TCanvas& canvas = ruler.Canvas();
    canvas.Brush().SetStyle(ui::bsSolid);
    canvas.Brush().SetColor(0x00F7EFE8);
    canvas.FillRect({0, 0, 191, 11});
    // A sunken groove along the middle: dark above, light below.
    canvas.Pen().SetColor(0x00A07050);
    canvas.MoveTo(2, 4);
    canvas.LineTo(189, 4);
    canvas.Pen().SetColor(0x00D0B098);
    canvas.MoveTo(2, 5);
    canvas.LineTo(189, 5);
    canvas.Pen().SetColor(ui::clWhite);
    canvas.MoveTo(2, 6);
    canvas.LineTo(189, 6);
    // Ticks every tenth of the length.
    canvas.Pen().SetColor(0x00C0A090);
    for (int i = 0; i <= 10; ++i) {
        // Integer division applies to i * 165: i = 1 gives 16 and x = 29, i = 3 gives 49 and x =
        // 62, and i = 10 gives x = 178.
        const int x = 13 + i * 165 / 10;
        canvas.MoveTo(x, 8);
        canvas.LineTo(x, 10);
    }
}

void DrawDefaultSliderThumb(ui::TBitmap& thumb) {
    // 52 wide, so that halving the picture yields two 26 x 8 frames.
    thumb.SetSize(52, 8);
    ui::TCanvas& canvas = thumb.Canvas();
    canvas.Brush().SetStyle(ui::bsSolid);
    canvas.Brush().SetColor(0x00F7EFE8);
    canvas.FillRect({0, 0, 52, 8});
    drawPill(canvas, {0, 0, 26, 8}, 0x00F5C09C, 0x00C06A30, 0x00903B09);
    drawPill(canvas, {26, 0, 52, 8}, 0x00C06A30, 0x00903B09, 0x00602000);
}

}  // namespace vorn
