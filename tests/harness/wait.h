#pragma once
// Waiting in tests: pump messages until a condition holds, and fail clearly
// with the condition's text when it doesn't within the time limit.
#include <gtest/gtest.h>

#include "harness/pump.h"

#define WAIT_UNTIL(condition, timeoutMs)                                                     \
    ASSERT_TRUE(::harness::pumpUntil([&] { return static_cast<bool>(condition); }, timeoutMs)) \
        << "still false after " << (timeoutMs) << " ms: " #condition
