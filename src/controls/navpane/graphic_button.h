#pragma once
// TCustomGraphicButton: the state machine of a windowless push button —
// mouse over, pushed, a click only for a press and release inside, toggle
// groups among the buttons of one parent, and an optional drop-down menu.
// Derived classes paint it.
#include "ui/controls/win_control.h"

namespace ui {
class TPopupMenu;
}

namespace vorn {

class TCustomGraphicButton : public ui::TGraphicControl {
public:
    explicit TCustomGraphicButton(ui::TComponent* owner);
    ~TCustomGraphicButton() override;

    // Whether the hot look shows while the mouse is over the button.
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value);
    // Buttons of one parent with the same non-zero group index toggle: one
    // of them is down at a time.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    bool Down() const { return down_; }
    void SetDown(bool value);
    // Whether the down button of a group may be released by clicking it.
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value);
    // Shown under the button when the left button goes down on it.
    ui::TPopupMenu* DropDownMenu() const { return dropDownMenu_; }
    void SetDropDownMenu(ui::TPopupMenu* value);
    // After the drop-down menu closed.
    ui::TNotifyEvent OnDropDownClose;

    bool MouseOver() const { return mouseOver_; }
    bool Pushed() const { return pushed_; }

    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void MouseMove(ui::TShiftState shift, int x, int y) override;
    void MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) override;
    void Click() override;
    // The caption's "&" letter clicks an enabled button.
    bool DialogChar(wchar_t key) override;
    // A fast second click is a second click, not a double click.
    void DblClick() override {}

    // A button of the same parent went down in `groupIndex`.
    void ButtonPressed(TCustomGraphicButton* sender, int groupIndex);

protected:
    void EnabledChanged() override;
    void TextChanged() override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

private:
    void NotifyGroup();
    void ShowDropDownMenu();
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

    bool hotTrack_ = true;
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    ui::TPopupMenu* dropDownMenu_ = nullptr;
    bool mouseOver_ = false;
    bool pushed_ = false;
};

}  // namespace vorn
