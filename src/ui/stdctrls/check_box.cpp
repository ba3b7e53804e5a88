/*
 * Runs the platform BUTTON window class as a three-state check box whose state lives in state_ and
 * reaches the window through BM_SETCHECK. Because of BS_3STATE the window never changes its own
 * check mark: a BN_CLICKED notification, reflected back as CN_BASE + WM_COMMAND, calls Toggle,
 * which picks the next state and goes through SetState. User clicks and program changes therefore
 * share one path that ends in Click. Colour queries reflected from the parent are answered from
 * colors_.
 */
#include "ui/stdctrls/check_box.h"

namespace ui {

namespace {

// Any value other than checked or grayed maps to unchecked.
WPARAM checkOf(TCheckBoxState state) {
    switch (state) {
    case cbChecked:
        return BST_CHECKED;
    case cbGrayed:
        return BST_INDETERMINATE;
    default:
        return BST_UNCHECKED;
    }
}

}  // namespace

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 97, 17);
    SetParentColor(true);
    SetTabStop(true);
}

void TCheckBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.windowClass = L"BUTTON";
    // A three-state box that doesn't change by itself: the state cycle
    // follows AllowGrayed here, and the program can show grayed in any case.
    params.style |= BS_3STATE;
    if (alignment_ == taLeftJustify) params.style |= BS_LEFTTEXT;
}

void TCheckBox::CreateWnd() {
    TWinControl::CreateWnd();
    // Pushes state_ into the new window, so a state set before the window existed, or kept across
    // RecreateWnd, still shows.
    SendMessageW(PaintWindow(), BM_SETCHECK, checkOf(state_), 0);
}

void TCheckBox::SetState(TCheckBoxState value) {
    // Setting the same state again fires no Click.
    if (state_ == value) return;
    state_ = value;
    // With no window only state_ changes; CreateWnd applies it later.
    if (HWND window = PaintWindow()) SendMessageW(window, BM_SETCHECK, checkOf(value), 0);
    Click();
}

void TCheckBox::SetAlignment(TAlignment value) {
    // Every value other than left is folded to right. BS_LEFTTEXT is a creation style set in
    // CreateParams, so a change needs RecreateWnd.
    if (value != taLeftJustify) value = taRightJustify;
    if (alignment_ == value) return;
    alignment_ = value;
    RecreateWnd();
}

void TCheckBox::Toggle() {
    // With allowGrayed_ false the cycle is unchecked, checked, unchecked; with it true it is
    // unchecked, checked, grayed, unchecked.
    switch (state_) {
    case cbUnchecked:
        SetState(cbChecked);
        break;
    case cbChecked:
        SetState(allowGrayed_ ? cbGrayed : cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbUnchecked);
        break;
    }
}

void TCheckBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    // The box reports its own clicks (BN_CLICKED), also for Space.
    pressedInside_ = false;
}

void TCheckBox::WndProc(TMessage& message) {
    if (message.Msg == CN_BASE + WM_COMMAND) {
        // Other notification codes are swallowed with result 0 and do not reach the base class.
        if (HIWORD(message.WParam) == BN_CLICKED) Toggle();
        message.Result = 0;
        return;
    }
    if (message.Msg == CN_BASE + WM_CTLCOLORSTATIC || message.Msg == CN_BASE + WM_CTLCOLORBTN) {
        // Answer returns null for a clNone or clDefault background; the message then falls through
        // to the base handler, which keeps the platform's colours.
        if (HBRUSH brush = colors_.Answer(reinterpret_cast<HDC>(message.WParam), Color(), Font().Color())) {
            message.Result = reinterpret_cast<LRESULT>(brush);
            return;
        }
    }
    TWinControl::WndProc(message);
}

}  // namespace ui
