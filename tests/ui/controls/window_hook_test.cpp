// Watching another window's messages through a hook that goes away with its
// object, and the seam for opening documents and web pages.
#include <gtest/gtest.h>

#include "harness/test_window.h"
#include "ui/controls/win_control.h"
#include "ui/core/seams.h"

using namespace ui;

// The hook lives in an inner scope so the test can check the same window both while the hook is
// installed and after its destructor has run.
TEST(WindowHook, SeesMessagesCanAnswerThemAndIsRemovedWithItsObject) {
    harness::TestWindow window(100, 100, 0, 0, false);
    int seen = 0;
    {
        // The handler answers only WM_APP + 3. Returning true with result set to 42 makes 42 the
        // value SendMessageW returns. Returning false passes the message on to the window's own
        // procedure.
        TWindowHook hook(window.handle(), [&](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
            if (message != WM_APP + 3) return false;
            ++seen;
            result = 42;
            return true;
        });
        EXPECT_EQ(SendMessageW(window.handle(), WM_APP + 3, 0, 0), 42);
        // Messages the hook passes on reach the window's own procedure.
        SendMessageW(window.handle(), WM_APP + 4, 0, 0);
        EXPECT_EQ(window.count(WM_APP + 4), 1);
        // Zero here shows that a message the hook answered does not also reach the window
        // procedure, which counts what it receives.
        EXPECT_EQ(window.count(WM_APP + 3), 0);
    }
    // With the hook gone, WM_APP + 3 falls through to the window's procedure and returns 0. Its
    // count rises to 1, while seen stays at 1 from the first send.
    EXPECT_EQ(SendMessageW(window.handle(), WM_APP + 3, 0, 0), 0);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(window.count(WM_APP + 3), 1);
}

TEST(WindowHook, AnErrorInTheHandlerIsShownNotThrownIntoThePlatform) {
    std::vector<std::string> shown;
    // The message-box seam is replaced so the error text is captured rather than shown in a dialog
    // that would block the test. The previous function is restored after the send.
    auto previous = SetMessageBoxFunction([&](HWND, const std::string& text, const std::string&, UINT) {
        shown.push_back(text);
        return IDOK;
    });
    harness::TestWindow window(100, 100, 0, 0, false);
    TWindowHook hook(window.handle(), [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) -> bool {
        if (message == WM_APP + 5) throw Exception("hook failed");
        return false;
    });
    // The exception thrown in the handler must not cross the window procedure into the platform's
    // dispatch. The test expects its what() text to reach the replaced message-box function
    // instead.
    SendMessageW(window.handle(), WM_APP + 5, 0, 0);
    SetMessageBoxFunction(previous);
    EXPECT_EQ(shown, std::vector<std::string>{"hook failed"});
}

TEST(Seams, OpeningAnAddressGoesThroughTheReplaceableFunction) {
    std::vector<std::string> opened;
    // With the open function replaced, OpenDocument calls this lambda rather than the shell. The
    // lambda's true is what OpenDocument is expected to return.
    auto previous = SetOpenFunction([&](HWND, const std::string& operation, const std::string& target,
                                        const std::string&, const std::string&, int) {
        opened.push_back(operation + " " + target);
        return true;
    });
    EXPECT_TRUE(OpenDocument(nullptr, "open", "http://quillmoor.test/forum/index.php"));
    SetOpenFunction(previous);
    EXPECT_EQ(opened, std::vector<std::string>{"open http://quillmoor.test/forum/index.php"});
}
