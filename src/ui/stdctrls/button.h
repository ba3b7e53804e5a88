#pragma once
// TButton: the platform's push button. A click (mouse, Space, or Enter /
// Escape through the form for the Default / Cancel button) sets the form's
// ModalResult to the button's, then fires OnClick.
//
// Among the buttons of a form marked Default (or Cancel), the one created
// first answers Enter (or Escape); when it goes, the next one takes over.
#include <windows.h>

#include "ui/controls/win_control.h"
#include "ui/forms/form.h"

namespace ui {

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    ~TButton() override;

    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value);
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult value) { modalResult_ = value; }

    void Click() override;
    void SetParent(TWinControl* parent) override;
    void WndProc(TMessage& message) override;

    // The form a control sits on (its nearest parent that is a form), or null.
    static TForm* ParentForm(const TControl* control);

protected:
    void CreateParams(TCreateParams& params) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    // The style bits that make the button what it is (BS_PUSHBUTTON ...).
    virtual DWORD ButtonStyle() const;

private:
    // Tells the form which of its buttons answer Enter and Escape.
    static void UpdateFormButtons(TForm* form, const TButton* leaving = nullptr);
    void ApplyButtonStyle();

    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
    // Creation order, which decides between several Default or Cancel buttons.
    unsigned serial_;
};

}  // namespace ui
