#pragma once
// TTimer: fires OnTimer every Interval milliseconds while Enabled, on the GUI
// thread, through a hidden window of its own.
#include <windows.h>

#include "ui/core/component.h"

namespace ui {

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Milliseconds; 0 stops the timer.
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned value);
    TNotifyEvent OnTimer;

protected:
    virtual void Timer();

private:
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
    void Update();
    bool enabled_ = true;
    unsigned interval_ = 1000;
    HWND window_ = nullptr;
};

}  // namespace ui
