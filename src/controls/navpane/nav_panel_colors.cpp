/*
 * Keeps the colour set with change reporting: each setter goes through set, and Assign copies
 * another set as a whole.
 */
#include "controls/navpane/nav_panel_colors.h"

namespace vorn {

// Calls Changed only when the value differs, so setting the same colour again raises nothing.
void TNavPanelColors::set(ui::TColor& field, ui::TColor value) {
    if (field == value) return;
    field = value;
    Changed();
}

// A source of another type goes to the base class, and assigning a set to itself does nothing.
// Otherwise every colour is copied and Changed runs once, even when no value differed.
void TNavPanelColors::Assign(const ui::TPersistent& source) {
    const auto* other = dynamic_cast<const TNavPanelColors*>(&source);
    if (!other) {
        ui::TPersistent::Assign(source);
        return;
    }
    if (other == this) return;
    buttonColorFrom_ = other->buttonColorFrom_;
    buttonColorTo_ = other->buttonColorTo_;
    buttonHotColorFrom_ = other->buttonHotColorFrom_;
    buttonHotColorTo_ = other->buttonHotColorTo_;
    buttonSelectedColorFrom_ = other->buttonSelectedColorFrom_;
    buttonSelectedColorTo_ = other->buttonSelectedColorTo_;
    buttonSeparatorColor_ = other->buttonSeparatorColor_;
    headerColorFrom_ = other->headerColorFrom_;
    headerColorTo_ = other->headerColorTo_;
    frameColor_ = other->frameColor_;
    dividerColorFrom_ = other->dividerColorFrom_;
    dividerColorTo_ = other->dividerColorTo_;
    splitterColorFrom_ = other->splitterColorFrom_;
    splitterColorTo_ = other->splitterColorTo_;
    toolPanelColorFrom_ = other->toolPanelColorFrom_;
    toolPanelColorTo_ = other->toolPanelColorTo_;
    toolPanelHeaderColorFrom_ = other->toolPanelHeaderColorFrom_;
    toolPanelHeaderColorTo_ = other->toolPanelHeaderColorTo_;
    Changed();
}

}  // namespace vorn
