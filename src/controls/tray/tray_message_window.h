#pragma once
// The invisible tool window that receives the notification-area icon's
// messages (the shell's callbacks, its timers, "TaskbarCreated"). It lives as
// long as the object and hands every message to one handler.
#include <windows.h>

#include <functional>

namespace vorn {

class TrayMessageWindow {
public:
    // Return true with `result` set when the message was handled; false
    // passes it to the default window procedure.
    using Handler = std::function<bool(UINT message, WPARAM, LPARAM, LRESULT& result)>;

    explicit TrayMessageWindow(Handler handler);
    ~TrayMessageWindow();
    TrayMessageWindow(const TrayMessageWindow&) = delete;
    TrayMessageWindow& operator=(const TrayMessageWindow&) = delete;

    HWND Handle() const { return window_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    Handler handler_;
    HWND window_ = nullptr;
};

}  // namespace vorn
