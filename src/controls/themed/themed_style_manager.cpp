/*
 * Keeps one themed look and the list of controls that name it. SwitchStyleManager moves a control
 * from one manager to another and moves the destruction notice with it, so a manager's removal
 * reaches the control.
 */
#include "controls/themed/themed_style_manager.h"

#include <algorithm>

namespace vorn {

TThemedStyleManager::TThemedStyleManager(ui::TComponent* owner) : ui::TComponent(owner) {}
TThemedStyleManager::~TThemedStyleManager() = default;

// Copies every look setting but not the list of registered controls, which stays with each
// manager.
void TThemedStyleManager::Assign(const TThemedStyleManager& source) {
    colors_.Assign(source.colors_);
    splitterColors_.Assign(source.splitterColors_);
    font_.Assign(source.font_);
    showFocusRect_ = source.showFocusRect_;
    hotTrack_ = source.hotTrack_;
    gradientBorder_ = source.gradientBorder_;
    checkColor_ = source.checkColor_;
    fadeSpeed_ = source.fadeSpeed_;
    panelColor_ = source.panelColor_;
    borderColor_ = source.borderColor_;
    textShadow_ = source.textShadow_;
}

void TThemedStyleManager::RegisterControl(ui::TComponent* control) {
    // A control registered twice is listed only once.
    if (std::find(controls_.begin(), controls_.end(), control) == controls_.end()) controls_.push_back(control);
}

void TThemedStyleManager::UnregisterControl(ui::TComponent* control) {
    // While the manager itself is being destroyed, its list is left alone.
    if (Destroying()) return;
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void SwitchStyleManager(TThemedStyleManager*& current, TThemedStyleManager* next, ui::TComponent* control) {
    if (next == current) return;
    if (next) {
        next->RegisterControl(control);
        next->FreeNotification(control);
    }
    if (current) {
        current->UnregisterControl(control);
        current->RemoveFreeNotification(control);
    }
    current = next;
}

}  // namespace vorn
