#pragma once
// The standard kinds of bitmap button (OK, Cancel, Help ...): the caption,
// modal result and Default / Cancel role each has, and its glyph, drawn
// here rather than loaded so every program using the framework has them.
#include "ui/forms/form.h"
#include "ui/graphics/bitmap.h"

namespace ui {

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose };

struct TBitBtnKindInfo {
    const char* caption;
    TModalResult modalResult;
    bool isDefault;
    bool isCancel;
};

// What a button of the kind is; bkCustom has an empty caption and no role.
TBitBtnKindInfo BitBtnKindInfo(TBitBtnKind kind);

// Draws the kind's glyph: 18 x 18 on a magenta background (the bottom-left
// pixel, so drawn transparent). bkCustom empties the bitmap.
void PaintBitBtnKindGlyph(TBitmap& glyph, TBitBtnKind kind);

}  // namespace ui
