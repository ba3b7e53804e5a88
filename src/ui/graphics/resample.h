#pragma once
// Scaling a 24-bit bitmap down smoothly: every target pixel is the average of
// the source area it covers (GDI's own smooth mode, HALFTONE, isn't
// available everywhere: Wine merely drops rows and columns).
namespace ui {

class TBitmap;

// Scales `source` into `target`, which has its size already; either may be
// larger in either direction. Nothing happens when either is empty.
void resampleArea(const TBitmap& source, TBitmap& target);

}  // namespace ui
