#pragma once
// Drawing routines of the task pane: the dithered header gradient, the two
// item frames and the built-in roll-button glyphs.
#include <windows.h>

#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/colors.h"

namespace vorn {

// Where the gradient's start colour sits.
enum TDitherDirection { ddLeft, ddTop, ddRight, ddBottom };

// Fills `target` (resized to width x height, 24 bits) with `bands` stripes
// from `from` to `to`, each band edge frayed by random pixels of the
// previous band; the first 16 rows (or columns) are built and then tiled.
// `bands` must be 2 or more. Nothing happens for an empty size.
void BuildDitheredGradient(int width, int height, ui::TColor from, ui::TColor to, int bands, TDitherDirection direction,
                           bool dithered, ui::TBitmap& target);

// The colour of band i of n between two colours, channel by channel,
// rounded to nearest with ties to even.
COLORREF DitherBandColor(COLORREF low, COLORREF high, int bands, int index);

// Top-left edges in `topLeft`, bottom-right edges in `bottomRight`, drawn
// inside `rect` with the canvas's pen.
void DrawFrame3D(ui::TCanvas& canvas, const RECT& rect, ui::TColor topLeft, ui::TColor bottomRight);

// An octagon inside `rect` with corners cut by `cut` pixels, outlined in
// `frame` and filled with the canvas's current brush.
void DrawRoundedFrame(ui::TCanvas& canvas, const RECT& rect, ui::TColor frame, int cut);

// The roll button's 18 x 18 glyph: chevrons up (collapse, shown while the
// group is expanded) or down (expand); variant 0 normal, 1 hot, 2 pressed.
// The background is magenta and marked transparent.
enum TRollGlyph { rgCollapse, rgExpand };
ui::TBitmap& RollGlyph(TRollGlyph glyph, int variant);
constexpr int kRollGlyphSize = 18;
constexpr ui::TColor kRollGlyphInk = 0x00A53800;
constexpr ui::TColor kRollGlyphBackground = 0x00FF00FF;

}  // namespace vorn
