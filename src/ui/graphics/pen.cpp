/*
 * Keeps a pen's colour, width, style and mode and makes a GDI pen from them on demand. Each setter
 * that changes how the GDI pen looks drops the cached handle through Modified and then reports
 * Changed, so the next SharedHandle call creates a fresh pen. The mode only reports Changed,
 * because it reaches the device context through RasterOperation and not through the pen.
 */
#include "ui/graphics/pen.h"

namespace ui {

// The handle is dropped before Changed runs, so any handle asked for from then on is built from
// the new values.
void TPen::Modified() {
    handle_.reset();
    Changed();
}

void TPen::SetColor(TColor color) {
    if (color_ == color) return;
    color_ = color;
    Modified();
}

void TPen::SetWidth(int width) {
    // A negative width is stored as 0, so SetWidth(-3) on a pen of width 0 changes nothing and
    // reports nothing.
    if (width < 0) width = 0;
    if (width_ == width) return;
    width_ = width;
    Modified();
}

void TPen::SetStyle(TPenStyle style) {
    if (style_ == style) return;
    style_ = style;
    Modified();
}

void TPen::SetMode(TPenMode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    // The mode is a state of the device context, not of the GDI pen.
    Changed();
}

int TPen::RasterOperation() const {
    static constexpr int operations[] = {
        R2_BLACK,       R2_WHITE,       R2_NOP,         R2_NOT,          R2_COPYPEN,     R2_NOTCOPYPEN,
        R2_MERGEPENNOT, R2_MASKPENNOT,  R2_MERGENOTPEN, R2_MASKNOTPEN,   R2_MERGEPEN,    R2_NOTMERGEPEN,
        R2_MASKPEN,     R2_NOTMASKPEN,  R2_XORPEN,      R2_NOTXORPEN,
    };
    // The table follows the order of TPenMode, so mode_ indexes it directly: pmXor (14) gives
    // R2_XORPEN.
    return operations[mode_];
}

SharedGdiObject TPen::SharedHandle() const {
    if (!handle_) {
        if (IsClear()) {
            // A clear pen, whether by psClear or by a clNone colour, is the shared stock null pen
            // rather than a newly created one.
            handle_ = shareStockObject(NULL_PEN);
        } else {
            static constexpr int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL,
                                             PS_INSIDEFRAME};
            // The styles table follows the order of TPenStyle, so style_ indexes it directly.
            HPEN pen = CreatePen(styles[style_], width_, ColorToRGB(color_));
            if (!pen) throw Exception("Can't create a pen");
            handle_ = shareGdiObject(pen);
        }
    }
    return handle_;
}

HPEN TPen::Handle() const { return static_cast<HPEN>(SharedHandle().get()); }

void TPen::Assign(const TPersistent& source) {
    const auto* pen = dynamic_cast<const TPen*>(&source);
    if (!pen) return TPersistent::Assign(source);
    if (pen == this) return;
    // The four setters run between BeginUpdate and EndUpdate, and each still skips a value that is
    // already equal.
    BeginUpdate();
    SetColor(pen->color_);
    SetWidth(pen->width_);
    SetStyle(pen->style_);
    SetMode(pen->mode_);
    EndUpdate();
}

}  // namespace ui
