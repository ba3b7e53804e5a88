/*
 * Supplies the fixed settings of each button kind and draws its glyph in code.
 * PaintBitBtnKindGlyph fills an 18 x 18 bitmap with the key colour, has one helper draw the kind's
 * strokes or blocks over it, and assigns the finished picture to the button's glyph in a single
 * step.
 */
#include "ui/stdctrls/bit_btn_kind.h"

#include <vector>

#include "ui/graphics/canvas.h"

namespace ui {

namespace {

constexpr int kGlyphSize = 18;
// The whole picture is first filled with this colour, so every corner, the bottom-left one
// included, holds the transparent colour.
constexpr TColor kKey = clFuchsia;
constexpr TColor kGreen = RGBColor(0x00, 0x80, 0x00);
constexpr TColor kRed = RGBColor(0xC0, 0x00, 0x00);
constexpr TColor kBlue = RGBColor(0x00, 0x00, 0xA0);
constexpr TColor kBrown = RGBColor(0x80, 0x50, 0x10);

void strokes(TCanvas& canvas, TColor color, int width, const std::vector<std::vector<POINT>>& lines) {
    canvas.Pen().SetColor(color);
    canvas.Pen().SetWidth(width);
    for (const auto& line : lines) canvas.Polyline(line);
}

void paintCheckMark(TCanvas& canvas) { strokes(canvas, kGreen, 3, {{{3, 9}, {7, 13}, {15, 4}}}); }

void paintCross(TCanvas& canvas) { strokes(canvas, kRed, 3, {{{4, 4}, {14, 14}}, {{14, 4}, {4, 14}}}); }

// The clear brush leaves the inside of the circle in the key colour, so it stays transparent.
void paintNoSign(TCanvas& canvas) {
    canvas.Brush().SetStyle(bsClear);
    canvas.Pen().SetColor(kRed);
    canvas.Pen().SetWidth(2);
    canvas.Ellipse(2, 2, 16, 16);
    strokes(canvas, kRed, 2, {{{5, 5}, {13, 13}}});
}

void paintQuestionMark(TCanvas& canvas) {
    // A hook over a dot.
    strokes(canvas, kBlue, 2, {{{5, 5}, {6, 3}, {9, 2}, {12, 3}, {13, 5}, {12, 7}, {9, 9}, {9, 12}}});
    canvas.Brush().SetColor(kBlue);
    canvas.FillRect({8, 14, 11, 17});
}

void paintDoor(TCanvas& canvas) {
    canvas.Brush().SetColor(kBrown);
    canvas.FillRect({5, 2, 13, 17});
    canvas.Brush().SetColor(RGBColor(0xF0, 0xD0, 0x40));
    canvas.FillRect({10, 9, 12, 11});
}

}  // namespace

TBitBtnKindInfo BitBtnKindInfo(TBitBtnKind kind) {
    switch (kind) {
    // OK and Yes act as the form's default button, and Cancel and No act as its cancel button.
    case bkOK:
        return {"OK", mrOk, true, false};
    case bkCancel:
        return {"Cancel", mrCancel, false, true};
    case bkHelp:
        return {"&Help", mrNone, false, false};
    case bkYes:
        return {"&Yes", mrYes, true, false};
    case bkNo:
        return {"&No", mrNo, false, true};
    case bkClose:
        return {"&Close", mrNone, false, false};
    default:
        return {"", mrNone, false, false};
    }
}

void PaintBitBtnKindGlyph(TBitmap& glyph, TBitBtnKind kind) {
    if (kind == bkCustom) {
        glyph.SetSize(0, 0);
        return;
    }
    // Drawn into a separate bitmap, so the glyph changes only once, through the Assign at the end,
    // rather than at each stroke.
    TBitmap art(kGlyphSize, kGlyphSize);
    TCanvas& canvas = art.Canvas();
    canvas.Brush().SetColor(kKey);
    canvas.FillRect({0, 0, kGlyphSize, kGlyphSize});
    switch (kind) {
    case bkOK:
    case bkYes:
        paintCheckMark(canvas);
        break;
    case bkCancel:
        paintCross(canvas);
        break;
    case bkNo:
        paintNoSign(canvas);
        break;
    case bkHelp:
        paintQuestionMark(canvas);
        break;
    case bkClose:
        paintDoor(canvas);
        break;
    default:
        break;
    }
    glyph.Assign(art);
}

}  // namespace ui
