#pragma once
// TCheckBox: the platform's check box with its caption. Its state is
// unchecked, checked or grayed (neither); a click of the user, Space, or a
// change by the program (SetChecked / SetState) fires OnClick once.
#include <windows.h>

#include "ui/controls/win_control.h"
#include "ui/stdctrls/alignment.h"
#include "ui/stdctrls/control_colors.h"

namespace ui {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);

    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState value);
    // Whether the user's clicks pass through the grayed state (unchecked,
    // checked, grayed, unchecked ...). The program can always set it.
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool value) { allowGrayed_ = value; }
    // taRightJustify: the caption right of the box; taLeftJustify: left of it.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    // The user's click: the next state in the cycle.
    virtual void Toggle();

private:
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TAlignment alignment_ = taRightJustify;
    TControlColors colors_;
};

}  // namespace ui
