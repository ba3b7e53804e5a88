#pragma once
// The check mark of the themed check box: the program's bitmap resource
// "CHECK", 8 x 8 pixels, a black mark on a magenta key colour, ready to be
// tinted.
#include "ui/graphics/bitmap.h"

namespace vorn {

// A new 24-bit copy of the glyph; throws when the resource is missing.
void LoadCheckGlyph(ui::TBitmap& glyph);

}  // namespace vorn
