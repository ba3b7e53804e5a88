#pragma once
// TForm: a top-level window holding controls. It has a caption, border
// styles, a position rule for its first show, stay-on-top, an icon, the
// creation, resize and close events, modal running with a result, default and
// cancel buttons, and translucency (a layered window).
#include <windows.h>

#include <memory>

#include "ui/controls/win_control.h"

namespace ui {

class TMainMenu;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TFormStyle { fsNormal, fsStayOnTop };
enum TPosition { poDesigned, poDefault, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrAbort = IDABORT, mrRetry = IDRETRY,
                       mrIgnore = IDIGNORE, mrYes = IDYES, mrNo = IDNO;

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

class TForm : public TCustomControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    // The icon in the caption and on the taskbar (the application's when
    // null). The form doesn't own it: icons come from the resources.
    HICON IconHandle() const { return icon_; }
    void SetIconHandle(HICON icon);

    // Translucency: with AlphaBlend on, the window is drawn with
    // AlphaBlendValue (0 transparent .. 255 opaque).
    bool AlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlend(bool value);
    BYTE AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(BYTE value);

    // The control that receives the focus when the form is shown.
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    // Enter clicks the default control, Escape the cancel control. Each is
    // forgotten when that control is destroyed.
    TControl* DefaultControl() const { return defaultControl_; }
    void SetDefaultControl(TControl* control);
    TControl* CancelControl() const { return cancelControl_; }
    void SetCancelControl(TControl* control);
    // The menu bar of the form; its shortcuts work anywhere in the form.
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    // Moves the focus to the next (or previous) control that Tab visits.
    void SelectNext(bool forward);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool value) { keyPreview_ = value; }

    void Show();
    void Hide();
    // Asks OnCloseQuery, then OnClose, then does what the close action says.
    // Closing the main form ends the application.
    void Close();
    // Hides the form and deletes it once the messages being handled now are
    // done (so a control of the form may ask for it inside its own handler).
    void Release();
    // Shows the form modally and runs messages until ModalResult is set.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    bool Modal() const { return modal_; }

    TNotifyEvent OnCreate, OnShow, OnHide, OnDestroy, OnActivate, OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    void WndProc(TMessage& message) override;
    // Keys the form sees before its controls (Enter, Escape, KeyPreview);
    // true when the key was used up.
    bool PreviewKey(TMessage& message);

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void VisibleChanged() override;
    void BoundsChanged(const RECT& oldBounds) override;
    void Paint() override;
    // Ends the layout's loading (Loaded on every component) and fires
    // OnCreate. A form's constructor calls it last, after building its layout.
    void FinishCreate();

private:
    friend class TApplication;
    void PlaceForFirstShow();
    // Keeps `field` pointing at `control`, told when it goes.
    void Refer(TControl*& field, TControl* control);
    void Unrefer(TControl* previous);
    void ApplyLayered();
    void ApplyIcon();

    TFormBorderStyle borderStyle_ = bsSizeable;
    TFormStyle formStyle_ = fsNormal;
    TPosition position_ = poDesigned;
    HICON icon_ = nullptr;
    bool alphaBlend_ = false;
    BYTE alphaBlendValue_ = 255;
    TWinControl* activeControl_ = nullptr;
    TControl* defaultControl_ = nullptr;
    TControl* cancelControl_ = nullptr;
    TMainMenu* menu_ = nullptr;
    bool keyPreview_ = false;
    bool placed_ = false;
    bool modal_ = false;
    bool closing_ = false;
    TModalResult modalResult_ = mrNone;
};

}  // namespace ui
