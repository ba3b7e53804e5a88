#pragma once
// TMainMenu: the menu bar of a form's window.
#include <windows.h>

#include "ui/menus/menu.h"

namespace ui {

class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    // Shows the menu as the bar of `window` (SetMenu), or takes it off the
    // window it is on when `window` is null. The window's messages must reach
    // HandleMenuMessage, which runs the items' clicks.
    void AttachTo(HWND window);
    HWND Window() const { return window_; }

    bool IsMenuBar() const override { return true; }

    // Called when the window is being destroyed: the bar is taken off it
    // first, because the platform destroys a window's menu with the window.
    static void WindowDestroying(HWND window);

protected:
    HMENU CreateMenuObject() override { return CreateMenu(); }
    void HandleRebuilt() override;
    bool RebuildsAtOnce() const override { return window_ != nullptr; }

private:
    HWND window_ = nullptr;
};

}  // namespace ui
