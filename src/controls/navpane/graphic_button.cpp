/*
 * Drives a windowless button from mouse events. mouseOver_ follows the pointer, pushed_ lasts from
 * a press inside to the release, and each such change repaints. Buttons sharing a parent and a
 * non-zero group index keep at most one button down: any change of down state, group or AllowAllUp
 * is broadcast through NotifyGroup to each sibling's ButtonPressed. A left press on a button with
 * a drop-down menu shows the menu and then ends the press itself.
 */
#include "controls/navpane/graphic_button.h"

#include "ui/core/text.h"
#include "ui/menus/popup_menu.h"

namespace vorn {

TCustomGraphicButton::TCustomGraphicButton(ui::TComponent* owner) : ui::TGraphicControl(owner) {}

TCustomGraphicButton::~TCustomGraphicButton() {
    // Stops the menu from notifying a button that no longer exists.
    if (dropDownMenu_) dropDownMenu_->RemoveFreeNotification(this);
}

void TCustomGraphicButton::SetHotTrack(bool value) {
    if (hotTrack_ == value) return;
    hotTrack_ = value;
    Invalidate();
}

void TCustomGraphicButton::SetGroupIndex(int value) {
    if (groupIndex_ == value) return;
    groupIndex_ = value;
    NotifyGroup();
}

void TCustomGraphicButton::SetAllowAllUp(bool value) {
    if (allowAllUp_ == value) return;
    allowAllUp_ = value;
    NotifyGroup();
}

void TCustomGraphicButton::SetDown(bool value) {
    // A button outside every group is never down.
    if (groupIndex_ == 0) value = false;
    if (value == down_) return;
    // The down button of a group without all-up stays down until another
    // button of the group goes down.
    if (down_ && !allowAllUp_) return;
    down_ = value;
    Invalidate();
    NotifyGroup();
}

void TCustomGraphicButton::NotifyGroup() {
    ui::TWinControl* parent = Parent();
    if (!parent || groupIndex_ == 0) return;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TCustomGraphicButton*>(parent->Controls(i)); other && other != this)
            other->ButtonPressed(this, groupIndex_);
}

void TCustomGraphicButton::ButtonPressed(TCustomGraphicButton* sender, int groupIndex) {
    if (sender == this || groupIndex != groupIndex_) return;
    // Example: A is down in group 1 and B goes down; A's ButtonPressed sees both down and lifts A,
    // so only B stays down.
    if (sender->down_ && down_) {
        down_ = false;
        pushed_ = false;
        Invalidate();
    }
    // The sender's AllowAllUp spreads to each sibling on every broadcast, including a release, so
    // the whole group shares one value.
    allowAllUp_ = sender->allowAllUp_;
}

void TCustomGraphicButton::SetDropDownMenu(ui::TPopupMenu* value) {
    if (dropDownMenu_ == value) return;
    if (dropDownMenu_) dropDownMenu_->RemoveFreeNotification(this);
    dropDownMenu_ = value;
    // Free notification lets Notification clear the pointer if the menu is destroyed first.
    if (dropDownMenu_) dropDownMenu_->FreeNotification(this);
}

void TCustomGraphicButton::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TGraphicControl::Notification(component, operation);
    if (operation == ui::opRemove && component == dropDownMenu_) dropDownMenu_ = nullptr;
}

void TCustomGraphicButton::MouseEnter() {
    ui::TGraphicControl::MouseEnter();
    // The mouseOver_ check avoids repainting on repeated enter notices, and a disabled button
    // never turns hot.
    if (!Enabled() || mouseOver_) return;
    mouseOver_ = true;
    if (hotTrack_) Invalidate();
}

void TCustomGraphicButton::MouseLeave() {
    ui::TGraphicControl::MouseLeave();
    if (!mouseOver_) return;
    mouseOver_ = false;
    if (hotTrack_) Invalidate();
}

void TCustomGraphicButton::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    if (!Enabled()) return;
    ui::TGraphicControl::MouseDown(button, shift, x, y);
    if (Inside(x, y)) {
        mouseOver_ = true;
        pushed_ = true;
        Invalidate();
    }
    if (button == ui::mbLeft && dropDownMenu_) ShowDropDownMenu();
}

void TCustomGraphicButton::MouseMove(ui::TShiftState shift, int x, int y) {
    if (!Enabled()) return;
    ui::TGraphicControl::MouseMove(shift, x, y);
    if (!pushed_) return;
    // While the button is held the parent keeps the mouse for us: follow
    // the pointer in and out of the button.
    const bool inside = Inside(x, y);
    if (inside != mouseOver_) {
        mouseOver_ = inside;
        Invalidate();
    }
}

void TCustomGraphicButton::MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    if (!Enabled()) return;
    ui::TGraphicControl::MouseUp(button, shift, x, y);
    pushed_ = false;
    Invalidate();
}

void TCustomGraphicButton::Click() {
    // With all-up allowed a click toggles the button; otherwise it sets the button down, which
    // SetDown ignores when it already is down.
    if (groupIndex_ != 0) SetDown(allowAllUp_ ? !down_ : true);
    try {
        ui::TGraphicControl::Click();
    } catch (...) {
        // If the click handler throws, the button is still drawn released before the exception
        // goes on.
        pushed_ = false;
        Invalidate();
        throw;
    }
}

bool TCustomGraphicButton::DialogChar(wchar_t key) {
    if (!Enabled() || !Visible() || !ui::IsAccelerator(key, Caption())) return false;
    Click();
    return true;
}

void TCustomGraphicButton::EnabledChanged() {
    if (!Enabled()) {
        // These are cleared before the base call, so a disabled button never paints hot or pushed.
        mouseOver_ = false;
        pushed_ = false;
    }
    ui::TGraphicControl::EnabledChanged();
    Invalidate();
}

void TCustomGraphicButton::TextChanged() {
    ui::TGraphicControl::TextChanged();
    Invalidate();
}

void TCustomGraphicButton::ShowDropDownMenu() {
    POINT at = ClientToScreen({0, Height()});
    // The menu opens under the button's bottom-left corner, moved right by the full width for
    // right alignment or by half the width for centre alignment.
    if (dropDownMenu_->Alignment() == ui::paRight) at.x += Width();
    if (dropDownMenu_->Alignment() == ui::paCenter) at.x += Width() / 2;
    dropDownMenu_->SetPopupComponent(this);
    dropDownMenu_->Popup(at.x, at.y);
    // The clicks that closed the menu are not for us; the press that opened
    // it ends here.
    MSG pending;
    while (PeekMessageW(&pending, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    // A button-up through the parent's window, outside the button: it ends
    // the parent's capture and our pushed state without a click.
    pressedInside_ = false;
    // Without a parent window handle, MouseUp is called directly at (-1, -1), a point that Inside
    // rejects.
    if (Parent() && Parent()->HandleAllocated())
        SendMessageW(Parent()->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(Left() - 1, Top() - 1));
    else
        MouseUp(ui::mbLeft, 0, -1, -1);
    ui::fire(OnDropDownClose, this);
}

}  // namespace vorn
