/*
 * Creates a hidden window of a class that is registered once per process and ties the window to
 * its TrayMessageWindow through the window's user data. A static procedure then passes each
 * message to the handler the object was built with. Exceptions the handler throws stop at the
 * procedure, go to the program's exception handlers, and the message is answered with 0.
 */
#include "controls/tray/tray_message_window.h"

#include "ui/core/object.h"
#include "ui/core/seams.h"

namespace vorn {

namespace {

constexpr wchar_t kClassName[] = L"VornTrayIconWindow";

void registerClass() {
    // The static's initialiser runs only on the first construction, so later windows reuse the
    // class already registered.
    static const bool registered = [] {
        WNDCLASSW cls{};
        cls.lpfnWndProc = DefWindowProcW;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = kClassName;
        return RegisterClassW(&cls) != 0;
    }();
    (void)registered;
}

}  // namespace

TrayMessageWindow::TrayMessageWindow(Handler handler) : handler_(std::move(handler)) {
    registerClass();
    // A tool window, never shown: it has no taskbar button, and it can still
    // be brought to the foreground, which a menu opened from the icon needs.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!window_) throw ui::Exception("Cannot create the notification icon's window");
    // The object pointer is stored before the procedure is swapped in, so Procedure finds it on
    // the first message it sees; messages sent during creation went to DefWindowProcW.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TrayMessageWindow::Procedure));
}

TrayMessageWindow::~TrayMessageWindow() {
    // Clearing the pointer first makes the messages sent while the window is destroyed fall
    // through to DefWindowProcW instead of reaching the handler of an object being destroyed.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

LRESULT CALLBACK TrayMessageWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TrayMessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->handler_) {
        try {
            LRESULT result = 0;
            if (self->handler_(message, wParam, lParam, result)) return result;
        } catch (const std::exception& error) {
            ui::HandleException(error);
            return 0;
        } catch (...) {
            ui::HandleUnknownException();
            return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vorn
