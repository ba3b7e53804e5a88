// What the notification-area icon does with the messages its window gets:
// the shell's reports of mouse and keyboard events on the icon, the timers,
// the end of the session and a restarted taskbar.
#include "controls/tray/tray_icon.h"
#include "controls/tray/tray_message_window.h"
#include "ui/core/seams.h"
#include "ui/menus/menu.h"
#include "ui/menus/popup_menu.h"

namespace vorn {

namespace {

// The keys and buttons held now.
ui::TShiftState heldKeys() {
    ui::TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= ui::ssShift;
    if (GetKeyState(VK_MENU) < 0) shift |= ui::ssAlt;
    if (GetKeyState(VK_CONTROL) < 0) shift |= ui::ssCtrl;
    if (GetKeyState(VK_LBUTTON) < 0) shift |= ui::ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0) shift |= ui::ssRight;
    if (GetKeyState(VK_MBUTTON) < 0) shift |= ui::ssMiddle;
    return shift;
}

// The button of a mouse event's code.
ui::TMouseButton buttonOf(UINT event) {
    switch (event) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            return ui::mbLeft;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
            return ui::mbRight;
        default:
            return ui::mbMiddle;
    }
}

POINT cursorPosition() {
    POINT at{0, 0};
    GetCursorPos(&at);
    return at;
}

// Errors of the balloon events are not the user's business.
void fireQuietly(const ui::TNotifyEvent& event, ui::TObject* sender) {
    try {
        fire(event, sender);
    } catch (...) {
    }
}

}  // namespace

bool TTrayIcon::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    if (message == NotifyIconRecord::kCallbackMessage) {
        HandleCallback(LOWORD(lParam));
        return true;
    }
    if (message == kHookLaterMessage) {
        if (active_) HookApplication(true);
        return true;
    }
    if (message == kHideLaterMessage) {
        HideMinimizedApplication();
        return true;
    }
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        // The taskbar was restarted and has forgotten the icon.
        RemoveIcon();
        if (active_) ShowIcon();
        return true;
    }
    switch (message) {
        case WM_QUERYENDSESSION:
            result = 1;
            return true;
        case WM_ENDSESSION:
            if (wParam)
                RemoveIcon();
            else if (active_)
                ShowIcon();
            return true;
        case WM_TIMER:
            switch (wParam) {
                case kAnimationTimer:
                    AnimateStep();
                    return true;
                case kBalloonTimer:
                    KillTimer(window_->Handle(), kBalloonTimer);
                    HideBalloons();
                    return true;
                case kClickTimer:
                    KillTimer(window_->Handle(), kClickTimer);
                    if (click_.pending) {
                        click_.pending = false;
                        PerformClick(click_.button, click_.shift, click_.at);
                    }
                    return true;
            }
            return false;
        default:
            return false;
    }
}

void TTrayIcon::HandleCallback(UINT event) {
    // The main form may have rebuilt its window since it was hooked.
    if (active_ && ApplicationWindow()) HookApplication();
    const POINT at = cursorPosition();
    const ui::TShiftState shift = heldKeys();
    switch (event) {
        case WM_CONTEXTMENU:
        case NIN_KEYSELECT:
            ContextMenu(at);
            break;
        case WM_MOUSEMOVE:
            if (hintChanged_ && shown_) {
                hintChanged_ = false;
                record_.Send(NIM_MODIFY, NIF_TIP);
            }
            fire(OnMouseMove, this, shift, at.x, at.y);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            pressed_ = true;
            const ui::TMouseButton button = buttonOf(event);
            fire(OnMouseDown, this, button, shift, at.x, at.y);
            break;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            const ui::TMouseButton button = buttonOf(event);
            ButtonUp(button, shift, at);
            fire(OnMouseUp, this, button, shift, at.x, at.y);
            // Shells before 5.0 send no WM_CONTEXTMENU.
            if (button == ui::mbRight && !record_.Modern()) ContextMenu(at);
            break;
        }
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK: {
            const ui::TMouseButton button = buttonOf(event);
            DoubleClick(button, shift | ui::ssDouble, at);
            break;
        }
        case NIN_BALLOONHIDE:
            fireQuietly(OnBalloonHide, this);
            break;
        case NIN_BALLOONTIMEOUT:
            BalloonTimedOut();
            break;
        case NIN_BALLOONUSERCLICK:
            fireQuietly(OnBalloonClick, this);
            HideBalloons();
            break;
        default:
            break;
    }
}

void TTrayIcon::ButtonUp(ui::TMouseButton button, ui::TShiftState shift, POINT at) {
    if (!pressed_) return;
    pressed_ = false;
    const bool left = button == ui::mbLeft;
    const bool wantsClick =
        OnClick ||
        (left && (dropDownMenu_ || visibility_.Contains(tvRestoreClick) || visibility_.Contains(tvMinimizeClick)));
    const bool wantsDoubleClick =
        OnDblClick || visibility_.Contains(tvRestoreDbClick) || visibility_.Contains(tvMinimizeDbClick);
    if (wantsClick && wantsDoubleClick) {
        // Wait whether a second click makes this one a double click.
        if (!click_.pending) {
            click_ = {true, button, shift, at};
            SetTimer(window_->Handle(), kClickTimer, GetDoubleClickTime(), nullptr);
        }
    } else if (wantsClick) {
        PerformClick(button, shift, at);
    }
}

void TTrayIcon::PerformClick(ui::TMouseButton button, ui::TShiftState shift, POINT at) {
    fire(OnClick, this, button, shift, at.x, at.y);
    if (button != ui::mbLeft) return;
    if (dropDownMenu_) OpenMenu(dropDownMenu_, at);
    if (ApplicationVisible()) {
        if (visibility_.Contains(tvMinimizeClick)) MinimizeToTray();
    } else if (visibility_.Contains(tvRestoreClick)) {
        RestoreFromTray();
    }
}

void TTrayIcon::DoubleClick(ui::TMouseButton button, ui::TShiftState shift, POINT at) {
    if (click_.pending) {
        click_.pending = false;
        KillTimer(window_->Handle(), kClickTimer);
    }
    if (OnDblClick) {
        OnDblClick(this, button, shift, at.x, at.y);
        return;
    }
    if (button != ui::mbLeft) return;
    if (popupMenu_) {
        ui::TMenuItem* items = popupMenu_->Items();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Items(i)->Default()) {
                items->Items(i)->Click();
                break;
            }
    }
    if (ApplicationVisible()) {
        if (visibility_.Contains(tvMinimizeDbClick)) MinimizeToTray();
    } else if (visibility_.Contains(tvRestoreDbClick)) {
        RestoreFromTray();
    }
}

void TTrayIcon::ContextMenu(POINT at) {
    bool handled = false;
    fire(OnContextPopup, this, at, handled);
    if (!handled && popupMenu_) OpenMenu(popupMenu_, at);
}

void TTrayIcon::OpenMenu(ui::TPopupMenu* menu, POINT at) {
    // A menu opened from the notification area closes on a click elsewhere
    // only when the window that owns it is in the foreground; the menu's
    // owner is the popup menu's own window.
    SetForegroundWindow(menu->OwnerWindow());
    menu->Popup(at.x, at.y);
    // Lets the next opening work at once (the documented companion of the
    // SetForegroundWindow above).
    PostMessageW(window_->Handle(), WM_NULL, 0, 0);
}

}  // namespace vorn
