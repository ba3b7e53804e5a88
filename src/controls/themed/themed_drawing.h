#pragma once
// The drawing core of the themed controls (check box, splitter): gradients,
// blends and tints on 24-bit bitmaps through direct row access, shadowed text,
// and the enumerations the themed controls share.
#include <windows.h>

#include <string>

#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/colors.h"
#include "ui/graphics/font.h"
#include "ui/stdctrls/alignment.h"

namespace vorn {

enum TFadeSpeed { fsSlow, fsMedium, fsFast, fsVeryFast };
enum TGradientType { gtHorizontal, gtVertical, gtFromTopLeft, gtFromTopRight, gtRadial, gtDoubleHorz, gtDoubleVert };
enum TBorderLine : unsigned { blTop = 1, blBottom = 2, blLeft = 4, blRight = 8 };
using TBorderLines = unsigned;
enum TGripAlign { gaVertical, gaHorizontal };

// Milliseconds between two fade steps.
UINT FadeInterval(TFadeSpeed speed);

// Fills `rect` of the bitmap with a gradient from `from` to `to`, shaped by
// `type`. Equal colours give a flat fill.
void DrawGradient(ui::TBitmap& bitmap, const RECT& rect, ui::TColor from, TGradientType type, ui::TColor to);

// Mixes `source` (read from its own origin) into `rect` of `destination`:
// 100 percent shows only the source, 0 only the destination.
void BlendBitmap(ui::TBitmap& destination, const ui::TBitmap& source, const RECT& rect, int percent);

// Copies `face` into `work` at rect's corner moved by `offset`, then blends
// `overlay` over `rect` by `percent` (nothing when percent <= 0).
void CopyAndBlend(ui::TBitmap& work, const ui::TBitmap& face, const ui::TBitmap& overlay, int offset, const RECT& rect,
                  int percent);

// Turns the bitmap into shades of `tint`: black pixels take the tint, light
// ones become lighter shades of it.
void TintBitmap(ui::TBitmap& bitmap, ui::TColor tint);

// Caption text with an optional one-pixel shadow, or engraved when disabled.
// The background mode is the caller's.
void DrawShadowText(ui::TCanvas& canvas, const std::string& text, const ui::TFont& font, ui::TColor shadowColor,
                    bool shadow, UINT format, const RECT& rect, bool enabled);

// DrawTextEx flags for a caption: vertically centred, end ellipsis, no
// prefix processing, aligned and wrapped as asked.
UINT TextFormatFor(ui::TAlignment alignment, bool wordWrap);

}  // namespace vorn
