#pragma once
// The banded gradient of the header bars and flat buttons: a rectangle
// filled with up to N solid stripes running from one colour to another.
#include <windows.h>

#include "ui/graphics/canvas.h"
#include "ui/graphics/colors.h"

namespace vorn {

enum TBandDirection { bdTopToBottom, bdBottomToTop, bdLeftToRight, bdRightToLeft };

// Fills `rect` with n = max(2, min(colours, length)) bands of equal
// thickness (length div n), the last pixels in the end colour. Two clNone
// colours draw nothing; equal colours or fewer than 2 fill plainly.
void BandedGradientFill(ui::TCanvas& canvas, const RECT& rect, ui::TColor from, ui::TColor to, TBandDirection direction,
                        int colours);

}  // namespace vorn
