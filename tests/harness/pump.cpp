/*
 * Runs the test thread's message queue in three ways: drain what is pending, keep draining for a
 * fixed time, or keep draining until a condition holds. The waits call MsgWaitForMultipleObjects
 * with no handles, so they wake on new input or when the wait runs out.
 */
#include "harness/pump.h"

#include <windows.h>

#include <algorithm>

namespace harness {

void pumpPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void pumpFor(int milliseconds) {
    // The deadline is fixed once, so time spent dispatching counts against it.
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        pumpPending();
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return;
        // Sleeps at most the time left and wakes early when a message arrives, which the next pass
        // then drains.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

bool pumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        pumpPending();
        // The condition is checked before the deadline, so a condition that already holds is
        // reported true even with a time-out of 0.
        if (condition()) return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return false;
        // Wake for messages, or every 10 ms to look at conditions that change
        // without a message (files, other processes).
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(10, end - now)),
                                  QS_ALLINPUT);
    }
}

}  // namespace harness
