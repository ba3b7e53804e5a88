// One copy of the program at a time.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/single_instance.h"
#include "app_fixture.h"

TEST(SingleInstance, TheFirstCallHoldsTheMutexAndTheSecondIsRefused) {
    apptest::Seams seams;
    // The first call creates the named mutex and returns false without a message; the second finds
    // the mutex held and reports the message through the seams.
    EXPECT_FALSE(vorn::AlreadyRunning());
    EXPECT_TRUE(seams.messages.empty());
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"VORNWALLPAPERMANAGER02001Mutex");
    EXPECT_NE(mutex, nullptr) << "the mutex is held under its plain name";
    if (mutex) CloseHandle(mutex);
    EXPECT_TRUE(vorn::AlreadyRunning());
    EXPECT_EQ(seams.messages, std::vector<std::string>{"Vezorovad Ovedovi is Already running."});
}
