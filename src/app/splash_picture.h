#pragma once
// The pictures of the splash and image windows, painted by the program: a
// dusk sky over rolling hills, in the series' colours.
#include <memory>

#include "ui/graphics/bitmap.h"

namespace vorn {

std::unique_ptr<ui::TBitmap> PaintLandscape(int width, int height);

}  // namespace vorn
