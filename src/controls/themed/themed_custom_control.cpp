/*
 * Turns the window and mouse messages of the themed base control into hooks for derived controls,
 * and runs the hover and press fade on a timer of the control's own window. MouseEnter,
 * MouseLeave, MouseMove, MouseDown and MouseUp forward to MouseEntered, MouseLeft, MouseMoved,
 * LeftButtonDown and LeftButtonUp. WM_TIMER with the fade timer's id calls FadeInStep or
 * FadeOutStep, whichever StartFade stored last. Each step moves overLevel_ by 10 and clickLevel_
 * by 25, invalidates the control, and stops the timer once both levels reach their target.
 */
#include "controls/themed/themed_custom_control.h"

#include <algorithm>

#include "controls/themed/themed_style_manager.h"

namespace vorn {

namespace {
// The id the fade timer reports in WM_TIMER's WParam; other timers of the window only go on to the
// base WndProc.
constexpr UINT_PTR kFadeTimer = 1;
}

TThemedCustomControl::TThemedCustomControl(ui::TComponent* owner) : ui::TCustomControl(owner) {
    SetDoubleBuffered(true);
    SetOpaque(true);
    SetTabStop(true);
}

// Passing nullptr through SetThemedStyleManager detaches the control from its manager while the
// object is still whole.
TThemedCustomControl::~TThemedCustomControl() { SetThemedStyleManager(nullptr); }

void TThemedCustomControl::SetTextShadow(bool value) {
    if (textShadow_ == value) return;
    textShadow_ = value;
    Invalidate();
}

void TThemedCustomControl::SetShowCaption(bool value) {
    if (showCaption_ == value) return;
    showCaption_ = value;
    Invalidate();
}

std::string TThemedCustomControl::About() const { return "Themed controls of the Quillmoor wallpaper manager"; }

void TThemedCustomControl::SetThemedStyleManager(TThemedStyleManager* manager) {
    SwitchStyleManager(styleManager_, manager, this);
}

void TThemedCustomControl::Notification(ui::TComponent* component, ui::TOperation operation) {
    ui::TCustomControl::Notification(component, operation);
    // Drops the pointer when the style manager is destroyed, so no later call goes to a freed
    // manager.
    if (operation == ui::opRemove && component == styleManager_) styleManager_ = nullptr;
}

void TThemedCustomControl::CreateParams(ui::TCreateParams& params) {
    ui::TCustomControl::CreateParams(params);
    // Without CS_DBLCLKS a quick second press arrives as a press of its own,
    // so a double click toggles twice like two clicks.
    params.classStyle &= ~static_cast<UINT>(CS_DBLCLKS);
}

void TThemedCustomControl::StartFade(TFadeStep step) {
    fadeStep_ = step;
    StartFadeTimer();
}

void TThemedCustomControl::StartFadeTimer() {
    // With no window handle there is no timer to set: no fade runs, and fadeRunning_ keeps its old
    // value.
    if (!HandleAllocated()) return;
    // Killing the timer first restarts the count, so a fade that is reversed mid-way waits a full
    // interval before its first step (20 ms at fsMedium).
    KillTimer(Handle(), kFadeTimer);
    SetTimer(Handle(), kFadeTimer, FadeInterval(fadeSpeed_), nullptr);
    fadeRunning_ = true;
}

void TThemedCustomControl::StopFadeTimer() {
    if (HandleAllocated()) KillTimer(Handle(), kFadeTimer);
    fadeRunning_ = false;
}

void TThemedCustomControl::WndProc(ui::TMessage& message) {
    switch (message.Msg) {
        case WM_TIMER:
            if (message.WParam == kFadeTimer) {
                // A failing fade step only stops looking smooth; it must not
                // bring up an error box on every tick.
                try {
                    if (fadeStep_ == stepFadeIn)
                        FadeInStep();
                    else
                        FadeOutStep();
                } catch (...) {
                }
            }
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The hook gets no argument, so gaining and losing the focus look the same to it.
            FocusChanged();
            break;
    }
    // Every message, the timer and focus ones included, still reaches the base window procedure
    // after the hooks have run.
    ui::TCustomControl::WndProc(message);
}

void TThemedCustomControl::FadeInStep() {
    // Pointer over and button held: the press level climbs 0, 25, 50, 75, 100, and the tick after
    // that pins it at 100 and stops the timer. The hover level is left alone here.
    if (over_ && down_) {
        if (clickLevel_ >= 100) {
            clickLevel_ = 100;
            StopFadeTimer();
        } else {
            clickLevel_ += 25;
        }
    } else {
        // Otherwise the press level falls by 25 and hover rises by 10, capped at 100. For example,
        // from click 100 and over 60, four ticks give click 0 and over 100, and the timer stops.
        if (clickLevel_ > 0) clickLevel_ -= 25;
        overLevel_ = std::min(100, overLevel_ + 10);
        if (clickLevel_ <= 0 && overLevel_ == 100) StopFadeTimer();
    }
    Invalidate();
}

void TThemedCustomControl::FadeOutStep() {
    // The timer stops only on a tick that finds both levels at or below zero; that tick also pins
    // both levels to 0.
    if (clickLevel_ > 0) clickLevel_ -= 25;
    if (overLevel_ > 0 || clickLevel_ > 0) {
        overLevel_ -= 10;
    } else {
        overLevel_ = 0;
        clickLevel_ = 0;
        StopFadeTimer();
    }
    Invalidate();
}

void TThemedCustomControl::LeftButtonDown() {
    if (!Focused() && CanFocus()) SetFocus();
}

// The qualified base call is needed because this class's own MouseEnter calls MouseEntered, so an
// unqualified call would loop.
void TThemedCustomControl::MouseEntered() { ui::TCustomControl::MouseEnter(); }
void TThemedCustomControl::MouseLeft() { ui::TCustomControl::MouseLeave(); }

void TThemedCustomControl::EnabledChanged() {
    Invalidate();
    ui::TCustomControl::EnabledChanged();
}

void TThemedCustomControl::TextChanged() {
    Invalidate();
    ui::TCustomControl::TextChanged();
}

void TThemedCustomControl::Resize() {
    // The derived control hears of the new size before the base Resize runs.
    Resized();
    ui::TCustomControl::Resize();
}

void TThemedCustomControl::MouseEnter() { MouseEntered(); }
void TThemedCustomControl::MouseLeave() { MouseLeft(); }

void TThemedCustomControl::MouseMove(ui::TShiftState shift, int x, int y) {
    MouseMoved();
    ui::TCustomControl::MouseMove(shift, x, y);
}

void TThemedCustomControl::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    // The base handler runs first; only the left button reaches a hook.
    ui::TCustomControl::MouseDown(button, shift, x, y);
    if (button == ui::mbLeft) LeftButtonDown();
}

void TThemedCustomControl::MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
    ui::TCustomControl::MouseUp(button, shift, x, y);
    if (button == ui::mbLeft) LeftButtonUp();
}

}  // namespace vorn
