/*
 * Turns shell change notifications into calls of a std::function. The constructor registers a
 * window class once and makes a hidden message-only window that points back at its watch. It then
 * registers that window with the shell for the whole name space. The window procedure filters each
 * notification by the event mask and runs the callback, and the destructor undoes both
 * registrations.
 */
#include "controls/browser/shell_change_watch.h"

#include <shlobj.h>

#include "ui/core/object.h"
#include "ui/core/seams.h"

namespace vorn {

namespace {

// The message the shell sends to the hidden window for each change; its lParam holds the event
// bits tested against events_.
constexpr UINT kChangeMessage = WM_USER + 2;
constexpr wchar_t kClassName[] = L"VornShellChangeWatch";

void registerClass(WNDPROC procedure) {
    // One class serves every watch; the flag stops later constructions from registering it again.
    static bool registered = false;
    if (registered) return;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
    registered = true;
}

}  // namespace

ShellChangeWatch::ShellChangeWatch(LONG events, std::function<void()> changed)
    : events_(events), changed_(std::move(changed)) {
    registerClass(&Procedure);
    window_ =
        CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window_) throw ui::Exception("Unable to register SHChangeNotify");
    // The procedure finds its watch through this pointer; messages arriving before it is set go to
    // DefWindowProcW.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // No folder named: the whole name space, watched recursively.
    SHChangeNotifyEntry entry{nullptr, TRUE};
    registration_ =
        SHChangeNotifyRegister(window_, SHCNRF_InterruptLevel | SHCNRF_ShellLevel, events_, kChangeMessage, 1, &entry);
    if (!registration_) {
        DestroyWindow(window_);
        throw ui::Exception("Unable to register SHChangeNotify");
    }
}

ShellChangeWatch::~ShellChangeWatch() {
    if (registration_) SHChangeNotifyDeregister(registration_);
    if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK ShellChangeWatch::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* watch = reinterpret_cast<ShellChangeWatch*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message != kChangeMessage || !watch) return DefWindowProcW(window, message, wParam, lParam);
    // An event outside the mask is swallowed without a call.
    if (!(static_cast<LONG>(lParam) & watch->events_)) return 0;
    // Exceptions are caught here so that none crosses the window procedure back into the
    // platform's message dispatch.
    try {
        if (watch->changed_) watch->changed_();
    } catch (const std::exception& error) {
        ui::HandleException(error);
    } catch (...) {
        ui::HandleUnknownException();
    }
    return 0;
}

}  // namespace vorn
