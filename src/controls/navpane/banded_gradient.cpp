/*
 * Paints a rectangle as solid stripes stepping evenly from one colour to another. The reversed
 * directions are drawn forward with the colours swapped. Pixels left over after the equal stripes
 * take the end colour.
 */
#include "controls/navpane/banded_gradient.h"

#include <algorithm>
#include <utility>

namespace vorn {

namespace {

void FillSolid(ui::TCanvas& canvas, const RECT& rect, COLORREF colour) {
    canvas.Brush().SetStyle(ui::bsSolid);
    canvas.Brush().SetColor(colour);
    canvas.FillRect(rect);
}

}  // namespace

void BandedGradientFill(ui::TCanvas& canvas, const RECT& rect, ui::TColor from, ui::TColor to, TBandDirection direction,
                        int colours) {
    if (from == ui::clNone && to == ui::clNone) return;
    // IsRectEmpty judges only by left<right and top<bottom, which proves an empty area only under
    // MM_TEXT; other mapping modes may run the coordinates the other way.
    if (IsRectEmpty(&rect) && GetMapMode(canvas.Handle()) == MM_TEXT) return;
    // A single missing colour takes the other's place.
    if (from == ui::clNone) from = to;
    if (to == ui::clNone) to = from;
    COLORREF start = ui::ColorToRGB(from);
    COLORREF end = ui::ColorToRGB(to);
    if (direction == bdBottomToTop || direction == bdRightToLeft) std::swap(start, end);
    const bool vertical = direction == bdTopToBottom || direction == bdBottomToTop;
    if (colours < 2 || start == end) {
        FillSolid(canvas, rect, start);
        return;
    }
    const int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    // Example: 100 pixels and 16 colours give 16 bands of 6 pixels covering 96, and the last 4 go
    // to the rest fill below. Under 2 pixels, thickness is 0 and the rest fill covers the whole
    // rectangle.
    const int bands = std::max(2, std::min(colours, length));
    const int thickness = length / bands;
    // Band k lies k/(bands-1) of the way from s to e, so band 0 has the start colour and the last
    // band has the end colour.
    auto channel = [&](int s, int e, int k) { return static_cast<BYTE>(s + MulDiv(k, e - s, bands - 1)); };
    for (int k = 0; k < bands; ++k) {
        const COLORREF colour =
            RGB(channel(GetRValue(start), GetRValue(end), k), channel(GetGValue(start), GetGValue(end), k),
                channel(GetBValue(start), GetBValue(end), k));
        RECT band = rect;
        if (vertical) {
            band.top = rect.top + k * thickness;
            band.bottom = band.top + thickness;
        } else {
            band.left = rect.left + k * thickness;
            band.right = band.left + thickness;
        }
        FillSolid(canvas, band, colour);
    }
    RECT rest = rect;
    if (vertical)
        rest.top = rect.top + bands * thickness;
    else
        rest.left = rect.left + bands * thickness;
    if (!IsRectEmpty(&rest)) FillSolid(canvas, rest, end);
}

}  // namespace vorn
