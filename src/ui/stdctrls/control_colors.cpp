#include "ui/stdctrls/control_colors.h"

namespace ui {

HBRUSH TControlColors::Answer(HDC dc, TColor background, TColor text) {
    if (text != clNone && text != clDefault) SetTextColor(dc, ColorToRGB(text));
    if (background == clNone || background == clDefault) return nullptr;
    const COLORREF rgb = ColorToRGB(background);
    SetBkColor(dc, rgb);
    SetBkMode(dc, OPAQUE);
    // One brush per colour: the control asks on every paint, and a system
    // colour may have changed since the last one.
    if (!brush_ || brushColor_ != rgb) {
        brush_.reset(CreateSolidBrush(rgb));
        brushColor_ = rgb;
    }
    return brush_.get();
}

}  // namespace ui
