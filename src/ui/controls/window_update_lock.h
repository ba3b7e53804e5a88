#pragma once
// WindowUpdateLock: holds back every drawing in a window (LockWindowUpdate)
// for the lifetime of the object, also when the scope is left by an
// exception. A rebuild that moves the selection and the scroll position of a
// window so doesn't flicker. Only one window of the system can be locked at a
// time: a second lock does nothing.
#include <windows.h>

namespace ui {

class WindowUpdateLock {
public:
    explicit WindowUpdateLock(HWND window) : locked_(window && LockWindowUpdate(window)) {}
    ~WindowUpdateLock() {
        if (locked_) LockWindowUpdate(nullptr);
    }
    WindowUpdateLock(const WindowUpdateLock&) = delete;
    WindowUpdateLock& operator=(const WindowUpdateLock&) = delete;

private:
    bool locked_;
};

}  // namespace ui
