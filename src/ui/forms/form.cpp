/*
 * Implements TForm, a top-level window that registers itself with Screen when built. It stays
 * hidden until Show, when VisibleChanged places it on its first showing. Close runs OnCloseQuery
 * and OnClose, then hides, minimises, terminates the application or calls Release. Release posts a
 * registered message that WndProc answers by deleting the form. ShowModal disables the thread's
 * other windows and pumps messages until modalResult_ is set. PreviewKey, called by the
 * application before key messages are translated, handles menu shortcuts, Tab, Enter and Escape.
 * The default, cancel and active controls and the menu hold free notifications, so Notification
 * clears them when their components go.
 */
#include "ui/forms/form.h"

#include <algorithm>
#include <vector>

#include "ui/forms/application.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/shortcut.h"
#include "ui/graphics/canvas.h"

namespace ui {

TForm::TForm(TComponent* owner) : TCustomControl(owner) {
    // Forms start hidden with a 320 by 240 default size.
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    Screen->forms_.push_back(this);
    // Loading ends in FinishCreate, which also fires OnCreate.
    BeginLoading();
}

TForm::~TForm() {
    // OnDestroy fires while the form is still in Screen's list and its controls still exist.
    fire(OnDestroy, this);
    auto& forms = Screen->forms_;
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    // Clearing MainForm means the application and PlaceForFirstShow never reach a deleted form.
    if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
    // Controls are owned components: destroy them (and their windows) while
    // the form's window still exists.
    DestroyHandle();
}

void TForm::FinishCreate() {
    EndLoading();
    fire(OnCreate, this);
}

void TForm::SetIconHandle(HICON icon) {
    icon_ = icon;
    ApplyIcon();
}

void TForm::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // The inherited child-control styles are removed because a form is top-level; without
    // WS_VISIBLE the window is created hidden.
    params.style &= ~(WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    params.parentWindow = nullptr;
    params.classStyle = CS_DBLCLKS;
    switch (borderStyle_) {
    case bsNone:
        params.style |= WS_POPUP;
        break;
    case bsSingle:
        params.style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_BORDER;
        break;
    case bsSizeable:
        params.style |= WS_OVERLAPPEDWINDOW;
        break;
    case bsDialog:
        params.style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        params.exStyle |= WS_EX_DLGMODALFRAME;
        break;
    case bsToolWindow:
        params.style |= WS_CAPTION | WS_SYSMENU;
        params.exStyle |= WS_EX_TOOLWINDOW;
        break;
    case bsSizeToolWin:
        params.style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
        params.exStyle |= WS_EX_TOOLWINDOW;
        break;
    }
    if (formStyle_ == fsStayOnTop) params.exStyle |= WS_EX_TOPMOST;
    if (alphaBlend_) params.exStyle |= WS_EX_LAYERED;
    // WS_EX_CONTROLPARENT lets dialog-style navigation reach controls inside child containers.
    params.exStyle |= WS_EX_CONTROLPARENT;
}

void TForm::CreateWnd() {
    // A new window, including one made again by RecreateWnd, gets the layering, icon and menu held
    // in the fields.
    ApplyLayered();
    ApplyIcon();
    if (menu_) menu_->AttachTo(Handle());
    // Forms are made hidden and shown by Show; a window made again while the
    // form is on screen (RecreateWnd) shows again where the old one was.
    if (placed_ && Visible()) ShowWindow(Handle(), SW_SHOWNA);
}

void TForm::SetMenu(TMainMenu* menu) {
    if (menu_ == menu) return;
    // The old menu is detached from the window only when a window exists to detach it from.
    if (menu_) {
        if (HandleAllocated()) menu_->AttachTo(nullptr);
        menu_->RemoveFreeNotification(this);
    }
    menu_ = menu;
    if (menu) {
        menu->FreeNotification(this);
        if (HandleAllocated()) menu->AttachTo(Handle());
    }
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    if (borderStyle_ == style) return;
    borderStyle_ = style;
    RecreateWnd();
}

void TForm::SetFormStyle(TFormStyle style) {
    if (formStyle_ == style) return;
    formStyle_ = style;
    if (HandleAllocated())
        SetWindowPos(Handle(), style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TWindowState TForm::WindowState() const {
    // With no window the form reports wsNormal; const_cast is needed because HandleAllocated and
    // Handle are not const.
    if (!const_cast<TForm*>(this)->HandleAllocated()) return wsNormal;
    HWND window = const_cast<TForm*>(this)->Handle();
    if (IsIconic(window)) return wsMinimized;
    if (IsZoomed(window)) return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    const int show = state == wsMinimized ? SW_MINIMIZE : state == wsMaximized ? SW_MAXIMIZE : SW_RESTORE;
    // The state only takes effect on a visible form.
    if (Visible()) ShowWindow(Handle(), show);
}

void TForm::SetAlphaBlend(bool value) {
    if (alphaBlend_ == value) return;
    alphaBlend_ = value;
    ApplyLayered();
}

void TForm::SetAlphaBlendValue(BYTE value) {
    if (alphaBlendValue_ == value) return;
    alphaBlendValue_ = value;
    ApplyLayered();
}

void TForm::ApplyLayered() {
    if (!HandleAllocated()) return;
    HWND window = Handle();
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    if (alphaBlend_) {
        if (!(exStyle & WS_EX_LAYERED)) SetWindowLongW(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
        SetLayeredWindowAttributes(window, 0, alphaBlendValue_, LWA_ALPHA);
    } else if (exStyle & WS_EX_LAYERED) {
        SetWindowLongW(window, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
        RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void TForm::ApplyIcon() {
    if (!HandleAllocated()) return;
    // The form's own icon, else the application's; null clears the window's icon.
    HICON icon = icon_ ? icon_ : Application ? Application->IconHandle() : nullptr;
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void TForm::Unrefer(TControl* previous) {
    // Still referred to by another of the three fields: keep the notice.
    if (previous && previous != defaultControl_ && previous != cancelControl_ && previous != activeControl_)
        previous->RemoveFreeNotification(this);
}

// The field is assigned before Unrefer runs. For example, with button B as both default and cancel
// control, clearing the default keeps B's notice because cancel still refers to it.
void TForm::Refer(TControl*& field, TControl* control) {
    if (field == control) return;
    TControl* previous = field;
    field = control;
    Unrefer(previous);
    if (control) control->FreeNotification(this);
}

void TForm::SetActiveControl(TWinControl* control) {
    // Same bookkeeping as Refer, for the TWinControl-typed field.
    if (activeControl_ != control) {
        TControl* previous = activeControl_;
        activeControl_ = control;
        Unrefer(previous);
        if (control) control->FreeNotification(this);
    }
    // Focus moves even when the control was already active, provided the form is visible and the
    // control can take focus.
    if (control && Visible() && control->CanFocus()) control->SetFocus();
}

void TForm::SetDefaultControl(TControl* control) { Refer(defaultControl_, control); }
void TForm::SetCancelControl(TControl* control) { Refer(cancelControl_, control); }

void TForm::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation != opRemove) return;
    // Each field naming the removed component is cleared, so a control holding several roles
    // leaves none of them dangling.
    if (component == defaultControl_) defaultControl_ = nullptr;
    if (component == cancelControl_) cancelControl_ = nullptr;
    if (component == activeControl_) activeControl_ = nullptr;
    if (component == menu_) menu_ = nullptr;
}

void TForm::PlaceForFirstShow() {
    if (placed_) return;
    // Set first, so later showings keep wherever the form was moved, and positions that return
    // early are not retried.
    placed_ = true;
    RECT area{};
    switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TForm* reference = Application ? Application->MainForm() : nullptr;
        if (position_ == poOwnerFormCenter) reference = dynamic_cast<TForm*>(Owner());
        // With no reference form, no window for it, or the form centred on itself, the form keeps
        // its bounds.
        if (!reference || reference == this || !reference->HandleAllocated()) return;
        GetWindowRect(reference->Handle(), &area);
        break;
    }
    default:
        return;
    }
    // For a 320 by 240 form on a 1920 by 1080 screen: left = (1920 - 320) / 2 = 800, top = (1080 -
    // 240) / 2 = 420.
    SetBounds(area.left + (area.right - area.left - Width()) / 2, area.top + (area.bottom - area.top - Height()) / 2,
              Width(), Height());
}

void TForm::BoundsChanged(const RECT& oldBounds) {
    if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::VisibleChanged() {
    if (Visible()) {
        PlaceForFirstShow();
        HWND window = Handle();
        ShowWindow(window, SW_SHOW);
        // OnShow fires after the window is on screen, then the remembered active control takes the
        // focus.
        fire(OnShow, this);
        if (activeControl_ && activeControl_->CanFocus()) activeControl_->SetFocus();
    } else if (HandleAllocated()) {
        ShowWindow(Handle(), SW_HIDE);
        fire(OnHide, this);
    }
}

void TForm::Show() {
    SetVisible(true);
    if (HandleAllocated()) {
        // This lets Show on a form that is already visible restore it from the taskbar and bring
        // it forward.
        if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
        BringWindowToTop(Handle());
    }
}

void TForm::Hide() { SetVisible(false); }

void TForm::Close() {
    // A form already released ignores further closes.
    if (closing_) return;
    bool canClose = true;
    fire(OnCloseQuery, this, canClose);
    if (!canClose) return;
    const bool isMain = Application && Application->MainForm() == this;
    // The default action is caHide for a modal form, caFree for the main form and caHide for
    // others; OnClose may change it.
    TCloseAction action = modal_ ? caHide : (isMain ? caFree : caHide);
    fire(OnClose, this, action);
    if (action == caNone) return;
    // For a modal form, only the result is set, and ShowModal's loop ends and hides it; any action
    // other than caNone ends up the same.
    if (modal_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        return;
    }
    // The main form terminates the application and hides whatever action OnClose chose; it is not
    // deleted here.
    if (isMain) {
        Application->Terminate();
        Hide();
        return;
    }
    switch (action) {
    case caMinimize:
        SetWindowState(wsMinimized);
        break;
    case caFree:
        Release();
        return;
    default:
        Hide();
        break;
    }
}

namespace {
// Posted to a form to delete it once the messages under way are done.
UINT releaseMessage() {
    // A registered message, so its number cannot clash with the program's other messages.
    static const UINT message = RegisterWindowMessageW(L"VornFormRelease");
    return message;
}
}  // namespace

void TForm::Release() {
    if (closing_) return;
    closing_ = true;
    Hide();
    // The delete waits for the posted message, so a form closing itself from one of its own
    // handlers is not deleted while that handler still runs.
    PostMessageW(Handle(), releaseMessage(), 0, 0);
}

TModalResult TForm::ShowModal() {
    // A visible form, or one already running modally, cannot be made modal.
    if (Visible() || modal_) throw Exception("Cannot make a visible window modal");
    // Every other window of the program is disabled while the form runs.
    std::vector<HWND> disabled;
    // Only windows that are visible and enabled are collected, so those re-enabled later are
    // exactly the ones disabled here. The form itself is still hidden at this point and is not
    // among them.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) {
            if (IsWindowVisible(window) && IsWindowEnabled(window))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&disabled));
    for (HWND window : disabled) EnableWindow(window, FALSE);
    modal_ = true;
    modalResult_ = mrNone;
    Show();
    try {
        while (modalResult_ == mrNone) {
            if (Application) {
                // Going through HandleMessage keeps idle action updates and key previews working.
                // Termination, for instance from closing the main form, also ends the modal loop.
                Application->HandleMessage();
                if (Application->Terminated()) break;
            } else {
                MSG msg;
                // Without an application, a plain loop runs until WM_QUIT or an error.
                if (GetMessageW(&msg, nullptr, 0, 0) <= 0) break;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    } catch (...) {
        // On an exception, the windows are re-enabled and the form hidden before rethrowing, so
        // the program is not left disabled.
        for (HWND window : disabled) EnableWindow(window, TRUE);
        modal_ = false;
        Hide();
        throw;
    }
    for (HWND window : disabled) EnableWindow(window, TRUE);
    modal_ = false;
    Hide();
    // A loop ended by termination leaves mrNone, which is reported as mrCancel.
    return modalResult_ == mrNone ? mrCancel : modalResult_;
}

namespace {

// What the focused window wants of a key (WM_GETDLGCODE), as a dialog asks it.
LRESULT dialogCode(const TMessage& message) {
    HWND focus = GetFocus();
    if (!focus) return 0;
    // The key message goes with the query, so the control can answer for this particular key.
    MSG msg{focus, message.Msg, message.WParam, message.LParam, 0, {0, 0}};
    return SendMessageW(focus, WM_GETDLGCODE, message.WParam, reinterpret_cast<LPARAM>(&msg));
}

// The controls Tab visits, in order: each parent's children by TabOrder
// (creation order among equals), depth first.
void collectTabStops(TWinControl* parent, std::vector<TWinControl*>& stops) {
    std::vector<TWinControl*> children;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(parent->Controls(i))) children.push_back(child);
    // The stable sort keeps creation order among equal TabOrder values.
    std::stable_sort(children.begin(), children.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TWinControl* child : children) {
        // A hidden or disabled child is skipped together with everything inside it; a container
        // without TabStop still contributes its children.
        if (!child->Visible() || !child->Enabled()) continue;
        if (child->TabStop()) stops.push_back(child);
        collectTabStops(child, stops);
    }
}

}  // namespace

void TForm::SelectNext(bool forward) {
    std::vector<TWinControl*> stops;
    collectTabStops(this, stops);
    if (stops.empty()) return;
    // The control holding the focus, or the one whose window contains it.
    TWinControl* current = nullptr;
    // This walks up from the focused window until a known control is found, so focus in an inner
    // window of a control counts as that control.
    for (HWND w = GetFocus(); w && !current; w = GetParent(w)) current = FromHandle(w);
    auto at = std::find(stops.begin(), stops.end(), current);
    size_t index;
    if (at == stops.end())
        index = forward ? 0 : stops.size() - 1;
    else
        index = (static_cast<size_t>(at - stops.begin()) + (forward ? 1 : stops.size() - 1)) % stops.size();
    stops[index]->SetFocus();
}

bool TForm::PreviewKey(TMessage& message) {
    // Only key-down messages are previewed; key-ups and characters always go to the focused
    // window.
    if (message.Msg != WM_KEYDOWN && message.Msg != WM_SYSKEYDOWN) return false;
    WORD key = static_cast<WORD>(message.WParam);
    if (message.Msg == WM_SYSKEYDOWN)
        return menu_ && menu_->IsShortCut(MakeShortCut(key, ShiftFromKeyboard()));
    if (keyPreview_) {
        // KeyDown may change the key; setting it to 0 swallows the message, and any other new
        // value is used by the checks below.
        KeyDown(key, ShiftFromKeyboard());
        if (key == 0) return true;
    }
    // Enter and Escape never go to the menu, so the default and cancel controls keep them.
    if (menu_ && key != VK_RETURN && key != VK_ESCAPE && menu_->IsShortCut(MakeShortCut(key, ShiftFromKeyboard())))
        return true;
    if (key != VK_RETURN && key != VK_ESCAPE && key != VK_TAB) return false;
    // The focused control may want the key itself: a memo its Enter and
    // Tab, an open drop-down list its Enter and Escape.
    const LRESULT code = dialogCode(message);
    if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
    if (key == VK_TAB) {
        // Ctrl+Tab stays with the focused control. Holding Shift moves backward.
        if ((code & DLGC_WANTTAB) || GetKeyState(VK_CONTROL) < 0) return false;
        SelectNext(GetKeyState(VK_SHIFT) >= 0);
        return true;
    }
    // A focused button is clicked itself on Enter, ahead of the form's default control.
    if (key == VK_RETURN && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        SendMessageW(GetFocus(), BM_CLICK, 0, 0);
        return true;
    }
    if (key == VK_RETURN && defaultControl_ && defaultControl_->Enabled() && defaultControl_->Visible()) {
        defaultControl_->Click();
        return true;
    }
    if (key == VK_ESCAPE && cancelControl_ && cancelControl_->Enabled() && cancelControl_->Visible()) {
        cancelControl_->Click();
        return true;
    }
    return false;
}

void TForm::Paint() {
    Canvas().Brush().SetColor(Color());
    Canvas().FillRect(ClientRect());
}

void TForm::WndProc(TMessage& message) {
    // This is tested before the switch because its number is only known at run time. Nothing of
    // the object is touched after delete.
    if (message.Msg == releaseMessage()) {
        delete this;
        return;
    }
    switch (message.Msg) {
    case WM_CLOSE:
        // WM_CLOSE goes through Close so OnCloseQuery can refuse. It is not passed on, so default
        // handling never destroys the window directly.
        Close();
        return;
    case WM_ACTIVATE:
        // WA_INACTIVE fires OnDeactivate; any other activation fires OnActivate, and the message
        // is then handled as usual.
        fire(LOWORD(message.WParam) == WA_INACTIVE ? OnDeactivate : OnActivate, this);
        break;
    case WM_SHOWWINDOW:
        // Keep Visible in step when the platform shows or hides the window
        // (minimise to the notification area, ShowWindow from outside).
        break;
    }
    TCustomControl::WndProc(message);
}

}  // namespace ui
