// TMemo: the lines and the text kept in step both ways, typing new lines,
// OnChange once per change (once for a whole update), the window styles of
// word wrap and scroll bars kept over a new window, and Enter left to the
// form when the memo doesn't want it.
#include <windows.h>

#include <gtest/gtest.h>

#include "harness/input.h"
#include "test_form.h"
#include "ui/stdctrls/memo.h"

using namespace ui;
using namespace harness;
using stdctrls_test::TestForm;
using stdctrls_test::windowText;

namespace {

// Reads every line through Lines() into a vector, so a whole memo can be compared with one
// EXPECT_EQ.
std::vector<std::string> linesOf(const TMemo& memo) {
    std::vector<std::string> lines;
    for (int i = 0; i < memo.Lines().Count(); ++i) lines.push_back(memo.Lines()[i]);
    return lines;
}

// Each test gets a memo owned by the form, with OnChange counted in changes. The handler is hooked
// before SetParent, and the tests expect changes to be zero at the start of the test body.
struct MemoFixture : ::testing::Test {
    TestForm f;
    TMemo* memo = nullptr;
    int changes = 0;
    void SetUp() override {
        memo = new TMemo(f.form);
        memo->SetBounds(10, 10, 240, 120);
        memo->OnChange = [this](TObject*) { ++changes; };
        memo->SetParent(f.form);
    }
    HWND window() { return memo->Handle(); }
};

}  // namespace

TEST_F(MemoFixture, LinesAndWindowTextFollowEachOther) {
    memo->Lines().Add("один");
    memo->Lines().Add("два");
    EXPECT_EQ(windowText(window()), L"один\r\nдва");
    EXPECT_EQ(memo->Text(), "один\r\nдва");
    // Each Add outside an update is a change of its own, so two Adds give two calls.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(SendMessageW(window(), EM_GETLINECOUNT, 0, 0), 2);

    // The user types a new line at the end.
    const int end = GetWindowTextLengthW(window());
    // The caret goes to the end, so the typed text is appended. The typed "\r" acts as Enter and
    // starts a third line, and Text joins the lines with "\r\n".
    SendMessageW(window(), EM_SETSEL, end, end);
    typeText(window(), L"\rтри");
    EXPECT_EQ(linesOf(*memo), (std::vector<std::string>{"один", "два", "три"}));
    EXPECT_EQ(memo->Text(), "один\r\nдва\r\nтри");

    // Text set with any line breaks gives the lines.
    memo->SetText("a\rb\nc\r\nd");
    // A bare CR, a bare LF and a CRLF each count as one break, so the text gives four lines.
    EXPECT_EQ(linesOf(*memo), (std::vector<std::string>{"a", "b", "c", "d"}));

    memo->Lines().SetStrings(1, "B");
    EXPECT_EQ(narrow(windowText(window())), "a\r\nB\r\nc\r\nd");
    memo->Lines().Delete(0);
    EXPECT_EQ(narrow(windowText(window())), "B\r\nc\r\nd");
    memo->Lines().Clear();
    EXPECT_EQ(windowText(window()), L"");
}

TEST_F(MemoFixture, OnChangeOncePerChangeAndOnceForAWholeUpdate) {
    // Fifty Adds between BeginUpdate and EndUpdate make a single OnChange, so changes is 1 and not
    // 50.
    memo->Lines().BeginUpdate();
    for (int i = 0; i < 50; ++i) memo->Lines().Add("line " + std::to_string(i));
    memo->Lines().EndUpdate();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(SendMessageW(window(), EM_GETLINECOUNT, 0, 0), 50);
    // Setting the same text again is not a change, so the count stays at 1.
    memo->SetText(memo->Text());
    EXPECT_EQ(changes, 1);
    // Typing one character is one change. With no line break, the line count stays 50.
    typeText(window(), L"x");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(memo->Lines().Count(), 50);
}

TEST_F(MemoFixture, WordWrapAndScrollBarsSurviveANewWindow) {
    memo->Lines().Add("kept");
    // A new memo wraps words. It is multiline, has no sideways autoscroll and has no scroll bars.
    const LONG wrapped = GetWindowLongW(window(), GWL_STYLE);
    EXPECT_TRUE(wrapped & ES_MULTILINE);
    EXPECT_FALSE(wrapped & ES_AUTOHSCROLL) << "wrapping lines don't scroll sideways";
    EXPECT_FALSE(wrapped & (WS_VSCROLL | WS_HSCROLL));

    // Turning wrap off and adding both scroll bars changes the window styles. The checks below
    // show that the text and lines are kept across that change.
    memo->SetWordWrap(false);
    memo->SetScrollBars(ssBoth);
    const LONG style = GetWindowLongW(window(), GWL_STYLE);
    EXPECT_TRUE(style & ES_AUTOHSCROLL);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_TRUE(style & WS_HSCROLL);
    EXPECT_EQ(windowText(window()), L"kept");
    EXPECT_EQ(linesOf(*memo), (std::vector<std::string>{"kept"}));
}

TEST_F(MemoFixture, EnterAndTabAreTypedOnlyWhenWanted) {
    // With WantReturns off, typed Enter and Tab are dropped, so "a\rb\tc" gives "abc".
    // WM_GETDLGCODE also leaves out DLGC_WANTALLKEYS, so those keys are left to the form.
    memo->SetWantReturns(false);
    typeText(window(), L"a\rb\tc");
    EXPECT_EQ(memo->Text(), "abc");
    EXPECT_FALSE(SendMessageW(window(), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);

    memo->SetWantReturns(true);
    memo->SetWantTabs(true);
    // Once both are wanted, Enter splits the text into two lines and the tab becomes the whole
    // second line.
    typeText(window(), L"\r\t");
    EXPECT_EQ(memo->Lines().Count(), 2);
    EXPECT_EQ(memo->Lines()[1], "\t");
    EXPECT_TRUE(SendMessageW(window(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
}

// Lines added before the memo has a window are kept by the memo and joined with CRLF in Text.
// Parenting the memo then gives its new window the same text and line count.
TEST(Memo, LinesWorkBeforeTheWindowExists) {
    TestForm f;
    auto* memo = new TMemo(f.form);
    memo->Lines().Add("первая");
    memo->Lines().Add("вторая");
    EXPECT_EQ(memo->Text(), "первая\r\nвторая");
    EXPECT_FALSE(memo->HandleAllocated());
    memo->SetParent(f.form);
    EXPECT_EQ(windowText(memo->Handle()), L"первая\r\nвторая");
    EXPECT_EQ(memo->Lines().Count(), 2);
}
