/*
 * Loads the check box's check mark from the executable's bitmap resources.
 */
#include "controls/themed/check_glyph.h"

namespace vorn {

void LoadCheckGlyph(ui::TBitmap& glyph) { glyph.LoadFromResourceName(GetModuleHandleW(nullptr), "CHECK"); }

}  // namespace vorn
