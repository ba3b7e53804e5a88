// TTimer on the GUI thread: firing, stopping when disabled or given no
// interval, starting again, a timer deleted by its own handler, and errors in
// the handler.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/wait.h"
#include "ui/core/seams.h"
#include "ui/forms/timer.h"

using namespace ui;
using namespace harness;

// This test never calls SetEnabled(true) before the first tick, so it relies on a new timer
// running once it has an interval and a handler. Disabling the timer from inside the handler on
// the third tick must stop any fourth tick.
TEST(Timer, FiresOnTheGuiThreadUntilDisabledAndAgainWhenEnabled) {
    TTimer timer(nullptr);
    int fired = 0;
    DWORD firedOn = 0;
    timer.SetInterval(15);
    timer.OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        firedOn = GetCurrentThreadId();
        if (++fired == 3) timer.SetEnabled(false);
    };
    WAIT_UNTIL(fired == 3, 3000);
    // firedOn holds the thread id seen by the handler, and it must match the test's own thread,
    // whose message loop delivered the ticks.
    EXPECT_EQ(firedOn, GetCurrentThreadId());
    EXPECT_FALSE(timer.Enabled());
    // Messages are pumped for a while with the timer disabled, and any tick that still arrived
    // would push fired above 3.
    pumpFor(150);
    EXPECT_EQ(fired, 3) << "fired while disabled";

    timer.SetEnabled(true);
    WAIT_UNTIL(fired >= 5, 3000);
}

TEST(Timer, NoIntervalOrNotEnabledMeansNoFiring) {
    struct Case {
        const char* what;
        bool enabled;
        unsigned interval;
    };
    // Each case lacks exactly one condition for firing. Enabled is set before the interval, so
    // neither setter alone may start the timer.
    for (const Case& c : {Case{"disabled from the start", false, 10}, Case{"interval 0", true, 0}}) {
        SCOPED_TRACE(c.what);
        TTimer timer(nullptr);
        int fired = 0;
        timer.OnTimer = [&](TObject*) { ++fired; };
        timer.SetEnabled(c.enabled);
        timer.SetInterval(c.interval);
        pumpFor(120);
        EXPECT_EQ(fired, 0);
        // Given what it lacked, it runs.
        timer.SetEnabled(true);
        timer.SetInterval(10);
        WAIT_UNTIL(fired >= 2, 3000);
    }
}

TEST(Timer, ATimerMayDeleteItselfInItsHandler) {
    auto* timer = new TTimer(nullptr);
    int fired = 0;
    timer->SetInterval(10);
    timer->OnTimer = [&](TObject*) {
        ++fired;
        // The timer is destroyed inside its own callback. fired staying at 1 after more pumping
        // shows that no later tick reaches the freed object.
        delete timer;
    };
    WAIT_UNTIL(fired == 1, 3000);
    pumpFor(100);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, AnErrorInTheHandlerIsShownAndTheTimerGoesOn) {
    std::vector<std::string> shown;
    const MessageBoxFunction previous =
        SetMessageBoxFunction([&](HWND, const std::string& text, const std::string&, UINT) {
            shown.push_back(text);
            return IDOK;
        });
    {
        TTimer timer(nullptr);
        int fired = 0;
        timer.SetInterval(10);
        timer.OnTimer = [&](TObject*) {
            if (++fired == 1) throw Exception("first tick failed");
        };
        WAIT_UNTIL(fired >= 3, 3000);
    }
    SetMessageBoxFunction(previous);
    EXPECT_EQ(shown, std::vector<std::string>{"first tick failed"});
}

TEST(Timer, AnOwnerFreesItsTimers) {
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* timer = new TTimer(owner.get());
    int fired = 0;
    timer->SetInterval(10);
    timer->OnTimer = [&](TObject*) { ++fired; };
    WAIT_UNTIL(fired >= 1, 3000);
    // Destroying the owner also destroys the timer it owns, which the test never deletes itself.
    // fired must then stay still.
    owner.reset();
    const int final = fired;
    pumpFor(100);
    EXPECT_EQ(fired, final);
}
