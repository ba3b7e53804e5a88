/*
 * Shows a main menu as the menu bar of one window. A static list records every attached menu, so a
 * window carries at most one of them, and a window being destroyed can have its bar taken off.
 */
#include "ui/menus/main_menu.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

std::vector<TMainMenu*>& attachedMenus() {
    static std::vector<TMainMenu*> menus;
    return menus;
}

}  // namespace

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() { AttachTo(nullptr); }

void TMainMenu::AttachTo(HWND window) {
    if (window == window_) return;
    auto& attached = attachedMenus();
    if (window_) {
        // The bar is taken off only while it is still this menu's handle, so a menu set on the
        // window by other code is left alone.
        if (IsWindow(window_) && CurrentHandle() && GetMenu(window_) == CurrentHandle()) SetMenu(window_, nullptr);
        attached.erase(std::remove(attached.begin(), attached.end(), this), attached.end());
        window_ = nullptr;
    }
    if (!window) return;
    // A window shows one menu bar: a main menu that was on it steps down.
    const std::vector<TMainMenu*> others = attached;
    for (TMainMenu* other : others)
        if (other->window_ == window) other->AttachTo(nullptr);
    window_ = window;
    attached.push_back(this);
    SetMenu(window, Handle());
    DrawMenuBar(window);
}

void TMainMenu::HandleRebuilt() {
    if (!window_ || !IsWindow(window_)) return;
    // The menu is set again only when the window shows a different handle; the bar is redrawn
    // either way so that rebuilt entries appear.
    if (GetMenu(window_) != CurrentHandle()) SetMenu(window_, CurrentHandle());
    DrawMenuBar(window_);
}

void TMainMenu::WindowDestroying(HWND window) {
    const std::vector<TMainMenu*> menus = attachedMenus();
    for (TMainMenu* menu : menus)
        if (menu->window_ == window) menu->AttachTo(nullptr);
}

}  // namespace ui
