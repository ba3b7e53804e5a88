#pragma once
// The header bars of the program's windows: captions in bold Arial, white
// unless a colour is given, docked to one edge (or filling the rest).
#include <string>

#include "controls/navpane/nav_panel_header.h"

namespace vorn {

// A header bar on `parent`, owned by the parent's owner (the window), `size`
// pixels high (top, bottom) or wide (left, right).
TNavPanelHeader* AddHeaderBar(ui::TWinControl* parent, ui::TAlign align, int size, const std::string& caption,
                              int points, ui::TColor textColor = ui::clWhite);

}  // namespace vorn
