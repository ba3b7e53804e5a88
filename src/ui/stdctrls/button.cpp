/*
 * Implements the push button and keeps each form's default and cancel controls in step with its
 * buttons. Whenever a button's Default or Cancel flag, its parent form or its lifetime changes,
 * UpdateFormButtons walks the whole form and gives each role to the earliest-created button that
 * holds the flag, as judged by serial number. Clicks arrive as reflected BN_CLICKED notifications
 * and set the form's modal result before the click handlers run.
 */
#include "ui/stdctrls/button.h"

#include <functional>

namespace ui {

namespace {

// Counts up at each construction, so a lower serial means an earlier button.
unsigned nextSerial = 0;

// Every windowed and windowless control under `parent`, depth first.
void forEachControl(const TWinControl* parent, const std::function<void(TControl*)>& visit) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        visit(control);
        // Only windowed controls can hold children, so only they are entered.
        if (control->IsWindowed()) forEachControl(static_cast<TWinControl*>(control), visit);
    }
}

}  // namespace

TButton::TButton(TComponent* owner) : TWinControl(owner), serial_(nextSerial++) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

TButton::~TButton() {
    // Passing this as leaving lets the role pass to another button while this one is still among
    // the form's controls.
    if (default_ || cancel_) UpdateFormButtons(ParentForm(this), this);
}

TForm* TButton::ParentForm(const TControl* control) {
    for (TWinControl* parent = control ? control->Parent() : nullptr; parent; parent = parent->Parent())
        if (auto* form = dynamic_cast<TForm*>(parent)) return form;
    return nullptr;
}

void TButton::UpdateFormButtons(TForm* form, const TButton* leaving) {
    if (!form) return;
    TButton* firstDefault = nullptr;
    TButton* firstCancel = nullptr;
    forEachControl(form, [&](TControl* control) {
        auto* button = dynamic_cast<TButton*>(control);
        if (!button || button == leaving) return;
        // If button A was made before button B and both are default, A keeps the role even when B
        // set Default later.
        if (button->default_ && (!firstDefault || button->serial_ < firstDefault->serial_)) firstDefault = button;
        if (button->cancel_ && (!firstCancel || button->serial_ < firstCancel->serial_)) firstCancel = button;
    });
    // Controls of other kinds the form was given (not buttons) stay.
    auto owned = [&](TControl* current) { return !current || current == leaving || dynamic_cast<TButton*>(current); };
    if (owned(form->DefaultControl())) form->SetDefaultControl(firstDefault);
    if (owned(form->CancelControl())) form->SetCancelControl(firstCancel);
}

void TButton::SetDefault(bool value) {
    if (default_ == value) return;
    default_ = value;
    UpdateFormButtons(ParentForm(this));
    // Switches the live window between BS_PUSHBUTTON and BS_DEFPUSHBUTTON; TBitBtn returns
    // BS_OWNERDRAW either way.
    ApplyButtonStyle();
}

void TButton::SetCancel(bool value) {
    if (cancel_ == value) return;
    cancel_ = value;
    UpdateFormButtons(ParentForm(this));
}

void TButton::SetParent(TWinControl* parent) {
    TForm* before = ParentForm(this);
    TWinControl::SetParent(parent);
    if (!default_ && !cancel_) return;
    TForm* after = ParentForm(this);
    if (before == after) return;
    // Both the old and the new form are recomputed, so the role leaves one form and may arrive at
    // the other.
    UpdateFormButtons(before);
    UpdateFormButtons(after);
}

DWORD TButton::ButtonStyle() const { return default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }

void TButton::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.windowClass = L"BUTTON";
    params.style |= ButtonStyle();
}

void TButton::ApplyButtonStyle() {
    if (HWND window = PaintWindow()) SendMessageW(window, BM_SETSTYLE, ButtonStyle(), TRUE);
}

void TButton::Click() {
    // The modal result is set before TWinControl::Click, so it is already in place when the click
    // handlers run.
    if (modalResult_ != mrNone)
        if (TForm* form = ParentForm(this)) form->SetModalResult(modalResult_);
    TWinControl::Click();
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    // The button reports its own clicks (BN_CLICKED), also for Space.
    pressedInside_ = false;
}

void TButton::WndProc(TMessage& message) {
    if (message.Msg == CN_BASE + WM_COMMAND) {
        if (HIWORD(message.WParam) == BN_CLICKED) Click();
        message.Result = 0;
        return;
    }
    TWinControl::WndProc(message);
}

}  // namespace ui
