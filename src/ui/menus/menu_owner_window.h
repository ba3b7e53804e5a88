#pragma once
// The hidden window that owns popup menus while they are open: a plain
// top-level window of its own class that hands every menu message to
// HandleMenuMessage. One is shared by all popup menus of the thread and lives
// as long as any of them does.
#include <windows.h>

#include <memory>

namespace ui {

class MenuOwnerWindow {
public:
    // The shared window, made when no popup menu holds it yet.
    static std::shared_ptr<MenuOwnerWindow> Acquire();
    ~MenuOwnerWindow();
    MenuOwnerWindow(const MenuOwnerWindow&) = delete;
    MenuOwnerWindow& operator=(const MenuOwnerWindow&) = delete;

    HWND Handle() const { return window_; }

private:
    MenuOwnerWindow();
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
};

}  // namespace ui
