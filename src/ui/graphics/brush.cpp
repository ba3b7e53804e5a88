/*
 * Keeps a brush's colour, style and pattern bitmap, and makes the GDI brush from them only when
 * one is asked for. Each setter that changes a value goes through Modified, which drops the cached
 * handle and reports the change, so the next SharedHandle builds a fresh brush. Assign runs its
 * three setters between BeginUpdate and EndUpdate.
 */
#include "ui/graphics/brush.h"

#include "ui/graphics/bitmap.h"

namespace ui {

void TBrush::Modified() {
    handle_.reset();
    Changed();
}

void TBrush::SetColor(TColor color) {
    if (color_ == color) return;
    color_ = color;
    Modified();
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style_ == style) return;
    style_ = style;
    Modified();
}

void TBrush::SetBitmap(TBitmap* bitmap) {
    if (bitmap_ == bitmap) return;
    bitmap_ = bitmap;
    Modified();
}

SharedGdiObject TBrush::SharedHandle() const {
    if (handle_) return handle_;
    HBRUSH brush = nullptr;
    // A non-empty bitmap wins over style and colour; an empty one falls through to them.
    if (bitmap_ && !bitmap_->Empty()) {
        brush = CreatePatternBrush(bitmap_->Handle());
    } else if (IsClear()) {
        handle_ = shareStockObject(NULL_BRUSH);
        return handle_;
    } else if (style_ == bsSolid) {
        brush = CreateSolidBrush(ColorToRGB(color_));
    } else {
        // Indexed by TBrushStyle: the two zeros hold the places of bsSolid and bsClear, which the
        // branches above take, so bsCross (6) picks HS_CROSS.
        static constexpr int hatches[] = {0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS,
                                          HS_DIAGCROSS};
        brush = CreateHatchBrush(hatches[style_], ColorToRGB(color_));
    }
    if (!brush) throw Exception("Can't create a brush");
    handle_ = shareGdiObject(brush);
    return handle_;
}

HBRUSH TBrush::Handle() const { return static_cast<HBRUSH>(SharedHandle().get()); }

void TBrush::Assign(const TPersistent& source) {
    const auto* brush = dynamic_cast<const TBrush*>(&source);
    if (!brush) return TPersistent::Assign(source);
    if (brush == this) return;
    BeginUpdate();
    SetColor(brush->color_);
    SetStyle(brush->style_);
    SetBitmap(brush->bitmap_);
    EndUpdate();
}

}  // namespace ui
