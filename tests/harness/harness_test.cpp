// The harness itself: a window on the virtual display takes real mouse
// messages, its painting can be read back, waiting times out clearly, and the
// registry helpers leave the prefix as they found it.
#include <gtest/gtest.h>

#include "harness/input.h"
#include "harness/pump.h"
#include "harness/registry.h"
#include "harness/screen.h"
#include "harness/test_window.h"
#include "harness/wait.h"

using namespace harness;

// click sends the messages with SendMessageW, so the handler has already run when the expectations
// are checked; a count of 1 shows that exactly one press was sent.
TEST(Harness, WindowReceivesClicksAtTheirPosition) {
    TestWindow window(200, 100);
    POINT clickedAt{-1, -1};
    window.setHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT&) {
        // The click point is read back in client coordinates from the low and high words of
        // lParam.
        if (message == WM_LBUTTONUP) clickedAt = {LOWORD(lParam), HIWORD(lParam)};
        return false;
    });
    click(window.handle(), 30, 40);
    EXPECT_EQ(clickedAt.x, 30);
    EXPECT_EQ(clickedAt.y, 40);
    EXPECT_EQ(window.count(WM_LBUTTONDOWN), 1);
}

TEST(Harness, PaintedPixelsAreReadBackFromWindowAndScreen) {
    TestWindow window(120, 80, 100, 100);
    window.setPainter([](HDC dc, const RECT& client) {
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        // The client is split at half its width: for 120 pixels the split is at x = 60, so (10,
        // 10) is red and (110, 70) is blue.
        RECT left{0, 0, client.right / 2, client.bottom};
        RECT right{client.right / 2, 0, client.right, client.bottom};
        FillRect(dc, &left, red);
        FillRect(dc, &right, blue);
        DeleteObject(red);
        DeleteObject(blue);
    });
    // Pumping lets the window handle its first paint before anything is read back.
    pumpFor(100);

    POINT origin{0, 0};
    // The client origin in screen coordinates, so the captured area covers just the client.
    ClientToScreen(window.handle(), &origin);
    // The screen shows a new window once Wine has put it there: wait for it.
    const RECT area{origin.x, origin.y, origin.x + 120, origin.y + 80};
    WAIT_UNTIL(captureScreen(area).at(10, 10) == RGB(255, 0, 0), 5000);
    EXPECT_EQ(captureScreen(area).at(110, 70), RGB(0, 0, 255));

    // captureClient reads the window's own painting, apart from what is on the screen.
    Pixels printed = captureClient(window.handle());
    ASSERT_EQ(printed.width, 120);
    EXPECT_EQ(printed.at(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(printed.at(110, 70), RGB(0, 0, 255));
}

TEST(Harness, PumpUntilStopsAtItsTimeLimitWhenTheConditionNeverHolds) {
    const ULONGLONG start = GetTickCount64();
    // The condition never holds, so the call must run out its 200 ms; the lower bound of 190
    // leaves room for the tick counter's coarse steps.
    EXPECT_FALSE(pumpUntil([] { return false; }, 200));
    EXPECT_GE(GetTickCount64() - start, 190u);
    int calls = 0;
    // The condition is called on each pass and holds on the third call, well before the time
    // limit.
    EXPECT_TRUE(pumpUntil([&] { return ++calls == 3; }, 5000));
}

TEST(Harness, PostedMessagesAreDeliveredWhilePumping) {
    TestWindow window(50, 50, 0, 0, false);
    // PostMessageW only queues the message, so it arrives only when WAIT_UNTIL pumps.
    PostMessageW(window.handle(), WM_APP + 7, 0, 0);
    WAIT_UNTIL(window.count(WM_APP + 7) == 1, 2000);
}

TEST(Harness, SavedRegistryValueIsPutBackAfterTheTest) {
    const std::wstring key = L"Software\\VornTests\\Harness";
    ASSERT_TRUE(writeRegString(HKEY_CURRENT_USER, key, L"Kept", L"before"));
    {
        // Both destructors run at the end of this block: Kept gets "before" back, and Absent,
        // which had no value, is deleted.
        SavedRegValue kept(HKEY_CURRENT_USER, key, L"Kept");
        SavedRegValue absent(HKEY_CURRENT_USER, key, L"Absent");
        ASSERT_TRUE(writeRegString(HKEY_CURRENT_USER, key, L"Kept", L"during"));
        ASSERT_TRUE(writeRegString(HKEY_CURRENT_USER, key, L"Absent", L"during"));
        EXPECT_EQ(readRegString(HKEY_CURRENT_USER, key, L"Kept").value_or(L""), L"during");
    }
    EXPECT_EQ(readRegString(HKEY_CURRENT_USER, key, L"Kept").value_or(L""), L"before");
    EXPECT_FALSE(readRegString(HKEY_CURRENT_USER, key, L"Absent").has_value());
    // Removing the whole test tree leaves nothing of the test in the registry.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornTests");
}
