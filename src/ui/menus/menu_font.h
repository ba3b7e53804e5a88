#pragma once
// The font the platform shows menus in.
#include "ui/graphics/font.h"

namespace ui {

// Loads the system menu font (the non-client metrics' menu font, in the menu
// text colour) into `font`; returns false, leaving `font` as it was, when the
// metrics can't be read.
bool LoadMenuFont(TFont& font);

}  // namespace ui
