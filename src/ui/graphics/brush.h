#pragma once
// The brush a canvas fills with: a solid colour, a hatch pattern, a bitmap
// pattern, or nothing at all (bsClear, which also makes text backgrounds
// transparent).
#include <windows.h>

#include "ui/core/persistent.h"
#include "ui/graphics/colors.h"
#include "ui/graphics/gdi_handles.h"

namespace ui {

class TBitmap;

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TPersistent {
public:
    // The fill colour (the colour of the lines for a hatch). clNone fills
    // nothing, like bsClear.
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);

    // A bitmap whose pixels repeat as the fill pattern (not owned: it must
    // outlive the brush or be taken back with SetBitmap(nullptr)). The
    // pattern is copied when the GDI brush is made, so later drawing on the
    // bitmap shows after the next change of the brush.
    TBitmap* Bitmap() const { return bitmap_; }
    void SetBitmap(TBitmap* bitmap);

    // True when fills with this brush leave every pixel unchanged.
    bool IsClear() const { return !bitmap_ && (style_ == bsClear || color_ == clNone); }

    // The GDI brush, created on demand after a change.
    HBRUSH Handle() const;
    SharedGdiObject SharedHandle() const;

    void Assign(const TPersistent& source) override;

private:
    void Modified();

    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    TBitmap* bitmap_ = nullptr;
    mutable SharedGdiObject handle_;
};

}  // namespace ui
