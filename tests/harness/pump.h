#pragma once
// Running the message queue of the test thread while waiting for something.
#include <functional>

namespace harness {

// Dispatches every pending message of this thread.
void pumpPending();

// Pumps messages for `milliseconds`.
void pumpFor(int milliseconds);

// Pumps messages until `condition` holds or `timeoutMs` pass; returns whether
// the condition held. Use with EXPECT_TRUE / the WAIT_UNTIL macro of wait.h.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

}  // namespace harness
