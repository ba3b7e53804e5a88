#pragma once
// The pen a canvas draws lines and outlines with: colour, width, dash style
// and the raster operation that combines it with the pixels below.
#include <windows.h>

#include "ui/core/persistent.h"
#include "ui/graphics/colors.h"
#include "ui/graphics/gdi_handles.h"

namespace ui {

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// The binary raster operations (R2_*), named after what the pixel becomes.
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor,
};

class TPen : public TPersistent {
public:
    // clNone draws nothing, like psClear.
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    int Width() const { return width_; }
    void SetWidth(int width);

    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);

    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode mode);
    // The R2_* value of Mode, for SetROP2.
    int RasterOperation() const;

    // True when lines drawn with this pen leave every pixel unchanged.
    bool IsClear() const { return style_ == psClear || color_ == clNone; }

    // The GDI pen, created on demand after a change.
    HPEN Handle() const;
    SharedGdiObject SharedHandle() const;

    void Assign(const TPersistent& source) override;

private:
    void Modified();

    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
    mutable SharedGdiObject handle_;
};

}  // namespace ui
