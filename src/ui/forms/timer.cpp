/*
 * Drives each TTimer through a hidden message-only window of its own. The constructor stores the
 * object in the window's user data. Update re-arms one Win32 timer whenever Enabled or Interval
 * changes. Procedure routes each WM_TIMER back to Timer, which fires OnTimer, and passes handler
 * exceptions to the error handlers instead of letting them leave the window procedure.
 */
#include "ui/forms/timer.h"

#include "ui/core/seams.h"

namespace ui {

namespace {
constexpr UINT_PTR kTimerId = 1;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    static const bool registered = [] {
        WNDCLASSW cls{};
        cls.lpfnWndProc = Procedure;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = L"VornTimer";
        return RegisterClassW(&cls) != 0;
    }();
    (void)registered;
    window_ = CreateWindowExW(0, L"VornTimer", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Update();
}

TTimer::~TTimer() {
    KillTimer(window_, kTimerId);
    DestroyWindow(window_);
}

void TTimer::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Update();
}

void TTimer::SetInterval(unsigned value) {
    if (interval_ == value) return;
    interval_ = value;
    Update();
}

void TTimer::Update() {
    // Killing first makes each change restart the period: an Interval changed from 1000 to 500
    // re-arms at 500, and Enabled false or an interval of 0 leaves no timer at all.
    KillTimer(window_, kTimerId);
    if (enabled_ && interval_ > 0) SetTimer(window_, kTimerId, interval_, nullptr);
}

void TTimer::Timer() { fire(OnTimer, this); }

LRESULT CALLBACK TTimer::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kTimerId) {
        auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // enabled_ is checked again because a WM_TIMER already queued may still arrive after
        // SetEnabled(false).
        if (timer && timer->enabled_) {
            try {
                timer->Timer();
            } catch (const std::exception& error) {
                HandleException(error);
            } catch (...) {
                HandleUnknownException();
            }
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ui
