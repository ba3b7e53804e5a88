#include "controls/themed/themed_colors.h"

#include "ui/core/object.h"

namespace vorn {

void TThemedCustomColors::setFace(ui::TColor& field, ui::TColor value) {
    if (field == value) return;
    field = value;
    Changed();
}

void TThemedCustomColors::CopyFrom(const TThemedCustomColors& source) {
    defaultFrom_ = source.defaultFrom_;
    defaultTo_ = source.defaultTo_;
    overFrom_ = source.overFrom_;
    overTo_ = source.overTo_;
}

void TThemedCustomColors::Assign(const ui::TPersistent& source) {
    const auto* colors = dynamic_cast<const TThemedCustomColors*>(&source);
    if (!colors) throw ui::Exception("Cannot assign to a themed colour set");
    // Each kind of set copies what both sets have (CopyFrom is this set's own).
    CopyFrom(*colors);
    // One notice for the whole copy, so that the owner shows the new colours.
    Changed();
}

void TThemedControlColors::CopyFrom(const TThemedCustomColors& source) {
    TThemedCustomColors::CopyFrom(source);
    const auto* colors = dynamic_cast<const TThemedControlColors*>(&source);
    if (!colors) return;
    clickedFrom_ = colors->clickedFrom_;
    clickedTo_ = colors->clickedTo_;
    hotTrack_ = colors->hotTrack_;
    borderColor_ = colors->borderColor_;
    textShadow_ = colors->textShadow_;
}

void TThemedControlColors::setLook(ui::TColor& field, ui::TColor value) {
    if (field == value) return;
    field = value;
    ui::fire(OnRepaint, this);
}

}  // namespace vorn
