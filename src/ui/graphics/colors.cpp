/*
 * Resolves stored colours to COLORREF, looking system colours up by index.
 */
#include "ui/graphics/colors.h"

namespace ui {

COLORREF ColorToRGB(TColor color) {
    if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
    return color & 0x00FFFFFF;
}

}  // namespace ui
