/*
 * Paints a panel as nested frames (outer bevel, a border in the face colour, inner bevel), fills
 * the rest and draws the caption there, vertically centred. AlignArea takes the same total width
 * from each side, so aligned children sit inside the frames. Each frame setter realigns and
 * repaints through FrameChanged.
 */
#include "ui/stdctrls/panel.h"

#include <algorithm>

#include "ui/graphics/canvas.h"

namespace ui {

namespace {

// A frame `width` pixels wide inside `rect`, light on the top and left and
// dark on the bottom and right (or the other way round); `rect` shrinks by it.
void frame3D(TCanvas& canvas, RECT& rect, TColor topLeft, TColor bottomRight, int width) {
    // Each pass draws one ring and shrinks rect by a pixel per side; the loop stops early once
    // rect is empty, so a wide frame on a small panel draws no more than fits.
    for (int i = 0; i < width && rect.right - rect.left > 0 && rect.bottom - rect.top > 0; ++i) {
        canvas.Brush().SetColor(topLeft);
        canvas.FillRect({rect.left, rect.top, rect.right, rect.top + 1});
        canvas.FillRect({rect.left, rect.top, rect.left + 1, rect.bottom});
        canvas.Brush().SetColor(bottomRight);
        canvas.FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom});
        canvas.FillRect({rect.right - 1, rect.top, rect.right, rect.bottom});
        InflateRect(&rect, -1, -1);
    }
}

void bevel(TCanvas& canvas, RECT& rect, TBevelCut cut, int width, TColor face) {
    switch (cut) {
    case bvRaised:
        frame3D(canvas, rect, clBtnHighlight, clBtnShadow, width);
        break;
    case bvLowered:
        frame3D(canvas, rect, clBtnShadow, clBtnHighlight, width);
        break;
    case bvSpace:
        // bvSpace takes up its width but paints it in the face colour, as a flat gap.
        frame3D(canvas, rect, face, face, width);
        break;
    case bvNone:
        break;
    }
}

}  // namespace

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    // Every pixel is painted here: no erasing first, no flicker.
    SetOpaque(true);
    SetDoubleBuffered(true);
}

int TPanel::FrameWidth() const {
    int width = borderWidth_;
    // Each bevel that is drawn adds BevelWidth; e.g. a raised outer bevel, a lowered inner bevel,
    // width 2 and border 3 give 2 + 3 + 2 = 7 pixels per side.
    if (bevelOuter_ != bvNone) width += bevelWidth_;
    if (bevelInner_ != bvNone) width += bevelWidth_;
    return width;
}

RECT TPanel::AlignArea() const {
    RECT area = ClientRect();
    const int frame = FrameWidth();
    InflateRect(&area, -frame, -frame);
    // A panel narrower or shorter than twice the frame gets an empty area instead of an inverted
    // rectangle.
    if (area.right < area.left) area.right = area.left;
    if (area.bottom < area.top) area.bottom = area.top;
    return area;
}

void TPanel::FrameChanged() {
    // Children are laid out again in the new area, and the whole panel repaints because the frame
    // widths changed.
    Realign();
    Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut value) {
    if (bevelOuter_ == value) return;
    bevelOuter_ = value;
    FrameChanged();
}

void TPanel::SetBevelInner(TBevelCut value) {
    if (bevelInner_ == value) return;
    bevelInner_ = value;
    FrameChanged();
}

void TPanel::SetBevelWidth(int value) {
    value = std::max(1, value);
    if (bevelWidth_ == value) return;
    bevelWidth_ = value;
    FrameChanged();
}

void TPanel::SetBorderWidth(int value) {
    value = std::max(0, value);
    if (borderWidth_ == value) return;
    borderWidth_ = value;
    FrameChanged();
}

void TPanel::SetAlignment(TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    Invalidate();
}

void TPanel::TextChanged() { Invalidate(); }

void TPanel::Paint() {
    TCanvas& canvas = Canvas();
    // clNone and clDefault give no colour to paint with, so the face falls back to clBtnFace.
    const TColor face = Color() == clNone || Color() == clDefault ? clBtnFace : Color();
    RECT rect = ClientRect();
    bevel(canvas, rect, bevelOuter_, bevelWidth_, face);
    // The same colour on both sides paints the border as a plain band.
    frame3D(canvas, rect, face, face, borderWidth_);
    bevel(canvas, rect, bevelInner_, bevelWidth_, face);
    canvas.Brush().SetColor(face);
    canvas.FillRect(rect);
    if (Caption().empty()) return;

    canvas.Font().Assign(Font());
    // A clear brush draws the text over the face with no background of its own; the solid style is
    // restored afterwards.
    canvas.Brush().SetStyle(bsClear);
    RECT text = rect;
    canvas.DrawText(Caption(), text,
                    DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | AlignmentToDrawText(alignment_));
    canvas.Brush().SetStyle(bsSolid);
}

}  // namespace ui
