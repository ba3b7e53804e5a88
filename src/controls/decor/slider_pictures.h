#pragma once
// The slider's own pictures, drawn in code: a grooved ruler of 191 x 11 and
// a thumb of two 26 x 8 frames (normal, pressed).
#include "ui/graphics/bitmap.h"

namespace vorn {

void DrawDefaultSliderRuler(ui::TBitmap& ruler);
void DrawDefaultSliderThumb(ui::TBitmap& thumb);

}  // namespace vorn
