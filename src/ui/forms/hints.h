#pragma once
// Hints: when the mouse rests over a control whose ShowHint is on and whose
// Hint isn't empty, a small window with the short hint appears below the
// cursor after Application->HintPause() ms (HintShortPause() when another hint
// was just showing) and goes after HintHidePause() ms, when the mouse leaves
// the control (or the part of it the hint is about), or at a click or key.
//
// Before it shows, the control (TControl::HintShowing) and then the
// application (Application->OnShowHint) may change the text, the rectangle
// the hint belongs to, the position, colour and window. The long hint of the
// control under the mouse goes to Application->SetHint (OnHint).
//
// The control core reports the mouse through ui/controls/hint_info.h; the
// manager behind those calls keeps its timers on a hidden window of the GUI
// thread.
#include <windows.h>

#include <string>

#include "ui/controls/hint_info.h"
#include "ui/controls/win_control.h"

namespace ui {

// The window a hint shows in: a top-most popup with a thin border, the hint
// colour and the hint text, that never takes the focus or the mouse.
class THintWindow : public TCustomControl {
public:
    explicit THintWindow(TComponent* owner);
    // The window's size for `text` wrapped at `maxWidth` pixels, at (0, 0).
    virtual RECT CalcHintRect(int maxWidth, const std::string& text);
    // Shows `text` over `screenRect` (a rectangle of CalcHintRect's size).
    virtual void ActivateHint(const RECT& screenRect, const std::string& text);
    // Hides the window (it stays for the next hint).
    void ReleaseHint();
    bool IsShowing() const;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void Paint() override;
    // Space between the border and the text.
    static constexpr int kMarginX = 3;
    static constexpr int kMarginY = 1;
};

// The window of the hint showing now, or null.
THintWindow* ShownHintWindow();

}  // namespace ui
