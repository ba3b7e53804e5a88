#pragma once
// Acting on a menu while it is on show. TrackPopupMenu and the menu bar run
// a message loop of their own until the menu closes, so a test can't act
// after the call: it arms a MenuDriver first, whose thread timer that loop
// dispatches, and the driver walks through its steps from there.
//
// Seen under Wine 8: the open menu is a top-level window of class "#32768"
// owned by the test's thread; MN_GETHMENU on it gives the HMENU it shows;
// WM_KEYDOWN (VK_DOWN, VK_RIGHT, VK_RETURN, VK_ESCAPE) and WM_CHAR posted to
// that window are taken by the menu loop like typed keys (it reads the
// thread's whole queue), so no real keyboard input is needed.
#include <windows.h>

#include <functional>
#include <vector>

namespace menutest {

// The visible menu windows of the thread, the topmost first.
inline std::vector<HWND> openMenuWindows() {
    std::vector<HWND> windows;
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w;
         w = FindWindowExW(nullptr, w, L"#32768", nullptr))
        if (IsWindowVisible(w) && GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId()) windows.push_back(w);
    return windows;
}

inline HMENU shownMenu(HWND menuWindow) { return reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0)); }

inline void postKey(HWND menuWindow, UINT key) { PostMessageW(menuWindow, WM_KEYDOWN, key, 1); }
inline void postChar(HWND menuWindow, wchar_t c) { PostMessageW(menuWindow, WM_CHAR, c, 1); }

class MenuDriver {
public:
    // A step gets the topmost open menu window and returns true when done;
    // it isn't called while no menu is open.
    using Step = std::function<bool(HWND menuWindow)>;

    explicit MenuDriver(std::vector<Step> steps, int timeoutMs = 5000)
        : steps_(std::move(steps)), deadline_(GetTickCount() + static_cast<DWORD>(timeoutMs)) {
        active() = this;
        timer_ = SetTimer(nullptr, 0, 15, &MenuDriver::tick);
    }
    ~MenuDriver() {
        KillTimer(nullptr, timer_);
        active() = nullptr;
    }
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

    bool finished() const { return next_ == steps_.size(); }
    // Whether the driver had to close the menu itself: steps left undone, or
    // the menu still open, when the time was up.
    bool timedOut() const { return timedOut_; }
    size_t stepsDone() const { return next_; }

private:
    static MenuDriver*& active() {
        static MenuDriver* driver = nullptr;
        return driver;
    }

    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        MenuDriver* self = active();
        if (!self || self->timedOut_) return;
        const std::vector<HWND> windows = openMenuWindows();
        if (windows.empty()) return;
        if (static_cast<int>(GetTickCount() - self->deadline_) > 0) {
            self->timedOut_ = true;
            EndMenu();  // never leave a test hanging in the menu loop
            return;
        }
        if (!self->finished() && self->steps_[self->next_](windows.front())) ++self->next_;
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    DWORD deadline_;
    bool timedOut_ = false;
    UINT_PTR timer_ = 0;
};

}  // namespace menutest
