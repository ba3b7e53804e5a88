/*
 * Holds one hidden tool window that owns popup menus and is shared by everyone who calls Acquire.
 * The window lives while a shared_ptr to it exists, and the next Acquire after that creates a new
 * one. Its procedure passes menu messages to HandleMenuMessage. It turns exceptions into
 * HandleException calls that return 0, and sends every other message to DefWindowProcW.
 */
#include "ui/menus/menu_owner_window.h"

#include <exception>

#include "ui/core/object.h"
#include "ui/core/seams.h"
#include "ui/menus/menu_dispatch.h"

namespace ui {

namespace {

constexpr wchar_t kClassName[] = L"VornMenuOwner";

HINSTANCE moduleInstance() { return GetModuleHandleW(nullptr); }

void registerClass(WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    // The class is registered once for each process; later windows find it and reuse it.
    if (GetClassInfoExW(moduleInstance(), kClassName, &windowClass)) return;
    windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = moduleInstance();
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass)) throw Exception("Cannot register the menu owner window class");
}

}  // namespace

std::shared_ptr<MenuOwnerWindow> MenuOwnerWindow::Acquire() {
    // A weak reference does not keep the window alive, and it lets a later call share the window
    // while one holder remains.
    static std::weak_ptr<MenuOwnerWindow> shared;
    std::shared_ptr<MenuOwnerWindow> window = shared.lock();
    if (!window) {
        window.reset(new MenuOwnerWindow());
        shared = window;
    }
    return window;
}

MenuOwnerWindow::MenuOwnerWindow() {
    registerClass(&MenuOwnerWindow::Procedure);
    // A top-level (not message-only) window: TrackPopupMenu needs an owner
    // that can be brought to the foreground.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              moduleInstance(), nullptr);
    if (!window_) throw Exception("Cannot create the menu owner window");
}

MenuOwnerWindow::~MenuOwnerWindow() {
    if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK MenuOwnerWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        LRESULT result = 0;
        if (HandleMenuMessage(window, message, wParam, lParam, result)) return result;
    } catch (const std::exception& error) {
        HandleException(error);
        return 0;
    } catch (...) {
        HandleUnknownException();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ui
