// The real vorn.exe, started as a user would start it.
#include <gtest/gtest.h>

#include "harness/paths.h"
#include "harness/processes.h"
#include "harness/wait.h"

using namespace harness;

TEST(Program, OpensItsWindowAndClosesCleanly) {
    Process program = startProcess(L"\"" + distFolder() + L"vorn.exe\"", distFolder());
    ASSERT_TRUE(program.valid());
    HWND window = nullptr;
    WAIT_UNTIL((window = findTopWindow(program.id(), L"TForm1")) != nullptr, 30000);
    EXPECT_EQ(windowText(window), L"Vezorovad Ovedovi");
    PostMessageW(window, WM_CLOSE, 0, 0);
    const DWORD exitCode = program.waitForExit(10000);
    if (exitCode == STILL_ACTIVE) program.kill();
    EXPECT_EQ(exitCode, 0u);
}
