#pragma once
// TPopupMenu: a menu that opens at a point of the screen, as the context menu
// of a control or the menu of the notification-area icon.
//
// Popup() first fires OnPopup (the menu may rebuild its items there), then
// builds the platform menu and shows it with TrackPopupMenuEx, owned by a
// hidden window of the menus module. The chosen item's click is posted to
// that window, so it runs after the menu has closed and Popup has returned,
// from the message loop, as on Windows.
#include <windows.h>

#include <memory>

#include "ui/menus/menu.h"

namespace ui {

class MenuOwnerWindow;

// Where the menu opens relative to the point: its left edge, its right edge
// or its middle there.
enum TPopupAlignment { paLeft, paRight, paCenter };

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    // Whether a right click on a control that has this menu opens it.
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool value) { autoPopup_ = value; }
    TPopupAlignment Alignment() const { return alignment_; }
    void SetAlignment(TPopupAlignment value) { alignment_ = value; }
    // The component the menu was last opened for (a control's context menu),
    // cleared when that component is destroyed.
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* component);
    // The screen point where the menu was last opened.
    POINT PopupPoint() const { return popupPoint_; }

    // Fired at each opening before the menu is built.
    TNotifyEvent OnPopup;

    // Opens the menu at (x, y) in screen coordinates and returns when it
    // closed. Errors from OnPopup propagate to the caller.
    virtual void Popup(int x, int y);
    // The TPM_* alignment flags of Alignment().
    UINT AlignmentFlags() const;

    // The hidden window that owns popup menus while they are open (it gets
    // their WM_COMMAND, WM_INITMENUPOPUP, WM_MEASUREITEM, WM_DRAWITEM ...).
    HWND OwnerWindow() const;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // Fires OnPopup.
    virtual void DoPopup();

private:
    bool autoPopup_ = true;
    TPopupAlignment alignment_ = paLeft;
    TComponent* popupComponent_ = nullptr;
    POINT popupPoint_{0, 0};
    std::shared_ptr<MenuOwnerWindow> ownerWindow_;
};

}  // namespace ui
