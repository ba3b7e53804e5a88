#pragma once
// Routing the menu messages of a window to the menu items they are about.
#include <windows.h>

#include <functional>
#include <string>

namespace ui {

// Handles a window's message when it is about one of our menus:
// - WM_COMMAND from a menu (lParam 0, HIWORD(wParam) 0): the item's Click;
// - WM_MEASUREITEM / WM_DRAWITEM for menus (ODT_MENU): the item's
//   MeasureItem / DrawItem;
// - WM_INITMENUPOPUP: the click of the item whose sub-menu opens (so that
//   its handler can fill it), then the sub-menu is filled from its items;
// - WM_MENUSELECT: the hint of the selected item to the hint handler;
// - WM_MENUCHAR: accelerator letters of owner-drawn items.
// It also notes WM_ENTERMENULOOP / WM_EXITMENULOOP of menu bars and, at
// WM_DESTROY, takes a main menu off the window (both left unhandled).
// Returns true with `result` set when the message was handled. Exceptions
// from item handlers propagate; window procedures catch them.
bool HandleMenuMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Receives the hint of the menu item being selected, and "" when the menu
// closes (the application shows it on the status line).
using TMenuHintHandler = std::function<void(const std::string& hint)>;
// Replaces the handler; returns the previous one.
TMenuHintHandler SetMenuHintHandler(TMenuHintHandler handler);

}  // namespace ui
