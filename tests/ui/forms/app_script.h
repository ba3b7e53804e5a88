#pragma once
// Driving the application's own message loop from a test: a script of steps
// run one after another by a timer (so they run inside Run or ShowModal, on
// the GUI thread, as user input would), and a watchdog that ends a loop
// that doesn't end by itself, so a fault fails the test instead of hanging it.
#include <windows.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ui/forms/application.h"
#include "ui/forms/form.h"
#include "ui/forms/timer.h"
#include "ui/graphics/canvas.h"

namespace apptest {

class Script {
public:
    using Step = std::function<void()>;

    explicit Script(std::vector<Step> steps, unsigned intervalMs = 40)
        : steps_(std::move(steps)), timer_(std::make_unique<ui::TTimer>(nullptr)) {
        timer_->SetInterval(intervalMs);
        timer_->OnTimer = [this](ui::TObject*) {
            if (next_ >= steps_.size()) {
                timer_->SetEnabled(false);
                return;
            }
            steps_[next_++]();
        };
    }
    bool Done() const { return next_ >= steps_.size(); }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    std::unique_ptr<ui::TTimer> timer_;
};

// Ends the application's loop (and a modal form's) after `ms`.
class Watchdog {
public:
    explicit Watchdog(unsigned ms = 5000) : timer_(std::make_unique<ui::TTimer>(nullptr)) {
        timer_->SetInterval(ms);
        timer_->OnTimer = [this](ui::TObject*) {
            fired = true;
            timer_->SetEnabled(false);
            for (int i = 0; i < ui::Screen->FormCount(); ++i)
                if (ui::Screen->Forms(i)->Modal()) ui::Screen->Forms(i)->SetModalResult(ui::mrAbort);
            if (ui::Application) ui::Application->Terminate();
        };
    }
    bool fired = false;

private:
    std::unique_ptr<ui::TTimer> timer_;
};

// A windowed push-button stand-in: it focuses on a click and counts clicks.
class Pad : public ui::TCustomControl {
public:
    explicit Pad(ui::TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
    int clicks = 0;
    void Click() override {
        ++clicks;
        TCustomControl::Click();
    }

protected:
    void Paint() override {
        Canvas().Brush().SetColor(ui::clBtnFace);
        Canvas().FillRect(ClientRect());
    }
};

// Removes a quit message left in the queue, so that the next test's loops
// don't end at once.
inline void DropQuit() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

}  // namespace apptest
