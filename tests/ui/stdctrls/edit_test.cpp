// TEdit in a real window: the text kept in step both ways (UTF-8 inside,
// Cyrillic on screen), OnChange once per change, the length limit, read-only
// state, the selection counted in bytes of Text(), state set before the
// window exists, and the edit's own colours on the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include "harness/input.h"
#include "harness/screen.h"
#include "test_form.h"
#include "ui/stdctrls/edit.h"

using namespace ui;
using namespace harness;
using stdctrls_test::TestForm;
using stdctrls_test::windowText;

namespace {

// Fixture shared by the TEdit tests: a TestForm and one edit placed on it, with `changes` counting
// every OnChange call so each test can check how many changes an action caused.
struct EditFixture : ::testing::Test {
    TestForm f;
    TEdit* edit = nullptr;
    int changes = 0;
    // Bounds and OnChange are set before SetParent, so the handler is already in place when the
    // window is made; the tests then expect no count from the window's creation itself.
    void SetUp() override {
        edit = new TEdit(f.form);
        edit->SetBounds(10, 10, 200, 24);
        // The handler captures `this` and reads `edit` when it runs. A wrong sender is recorded as
        // a failure without stopping the count.
        edit->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, edit);
            ++changes;
        };
        edit->SetParent(f.form);
    }
    // Handle() gives the window that the raw Win32 messages below go to, so the tests can read
    // state from the window and compare it with what the TEdit reports.
    HWND window() { return edit->Handle(); }
    // EM_GETSEL fills start and end in UTF-16 characters of the window's text. These differ from
    // SelStart/SelLength, which count bytes of the UTF-8 Text().
    std::pair<DWORD, DWORD> windowSelection() {
        DWORD start = 0, end = 0;
        SendMessageW(window(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
};

}  // namespace

// Setting text from code fires OnChange once. Setting the identical text again must not fire it,
// so the count stays at 1.
TEST_F(EditFixture, TextRoundTripsBothWaysWithCyrillic) {
    edit->SetText("Привет, мир");
    EXPECT_EQ(windowText(window()), L"Привет, мир");
    EXPECT_EQ(changes, 1);
    edit->SetText("Привет, мир");
    EXPECT_EQ(changes, 1) << "the same text again is no change";

    // "Привет, мир" is 11 characters (6 + 2 + 3) but 20 UTF-8 bytes, so EM_SETSEL 11,11 puts the
    // caret at the end and typing appends.
    SendMessageW(window(), EM_SETSEL, 11, 11);
    typeText(window(), L"!Жук");
    EXPECT_EQ(edit->Text(), "Привет, мир!Жук");
    // Four typed characters ("!Жук") add four changes to the one from SetText, which makes 5.
    EXPECT_EQ(changes, 5) << "one change per typed character";
    // Backspace removes "к", one character in the window and two bytes of Text(), and counts as
    // one more change.
    keyPress(window(), VK_BACK);
    EXPECT_EQ(edit->Text(), "Привет, мир!Жу");
    EXPECT_EQ(changes, 6);
}

// The window decides how a one-line edit holds "first\r\nsecond". The check only demands that
// Text() matches the window's content converted with narrow(), and that the set fired a single
// change.
TEST_F(EditFixture, OneLineEditKeepsWhatItShowsOfAMultiLineText) {
    edit->SetText("first\r\nsecond");
    EXPECT_EQ(edit->Text(), narrow(windowText(window())));
    EXPECT_EQ(changes, 1);
}

// A limit of 5 counts characters. Of eight typed letters five get in ("абвгд", ten bytes), while
// SetText from code passes 16 characters to both Text() and the window.
TEST_F(EditFixture, MaxLengthLimitsTypingButNotTheProgram) {
    edit->SetMaxLength(5);
    typeText(window(), L"абвгдежз");
    EXPECT_EQ(edit->Text(), "абвгд");
    edit->SetText("longer than five");
    EXPECT_EQ(edit->Text(), "longer than five");
    EXPECT_EQ(windowText(window()), L"longer than five");
}

// Read-only is checked as ES_READONLY in the window style. Typing is then dropped; after clearing
// it, EM_SETSEL 5,5 puts the caret past "fixed" so "!" is appended.
TEST_F(EditFixture, ReadOnlyEditIgnoresTyping) {
    edit->SetText("fixed");
    edit->SetReadOnly(true);
    EXPECT_TRUE(GetWindowLongW(window(), GWL_STYLE) & ES_READONLY);
    typeText(window(), L"xyz");
    EXPECT_EQ(edit->Text(), "fixed");
    edit->SetReadOnly(false);
    SendMessageW(window(), EM_SETSEL, 5, 5);
    typeText(window(), L"!");
    EXPECT_EQ(edit->Text(), "fixed!");
}

// SelStart/SelLength count UTF-8 bytes of Text() while the window counts characters; each Cyrillic
// letter here is 2 bytes and 1 character, the space is 1 and 1.
TEST_F(EditFixture, SelectionCountsBytesOfText) {
    edit->SetText("абв где");
    // Byte 2 is just past "а", which is character 1 in the window.
    edit->SetSelStart(2);  // after "а"
    EXPECT_EQ(windowSelection(), std::make_pair(DWORD{1}, DWORD{1}));
    // Four bytes from byte 2 cover "бв", so the window selection ends at character 1 + 2 = 3.
    edit->SetSelLength(4);  // "бв"
    EXPECT_EQ(windowSelection(), std::make_pair(DWORD{1}, DWORD{3}));
    EXPECT_EQ(edit->SelText(), "бв");

    // The user selects "где".
    SendMessageW(window(), EM_SETSEL, 4, 7);
    // Window characters 4..7 are "где". In bytes, "абв " is 3 × 2 + 1 = 7, and the three letters
    // span 6 bytes.
    EXPECT_EQ(edit->SelStart(), 7);
    EXPECT_EQ(edit->SelLength(), 6);
    EXPECT_EQ(edit->SelText(), "где");

    // Replacing the selection from code counts as exactly one change.
    const int before = changes;
    edit->SetSelText("жук!");
    EXPECT_EQ(edit->Text(), "абв жук!");
    EXPECT_EQ(changes, before + 1);
    // "абв жук!" is 8 characters (3 + 1 + 3 + 1) but 12 bytes. The window must report 0..8 while
    // SelText() equals the whole Text().
    edit->SelectAll();
    EXPECT_EQ(edit->SelText(), edit->Text());
    EXPECT_EQ(windowSelection(), std::make_pair(DWORD{0}, DWORD{8}));
}

// Everything up to SetParent runs with no window. The TEdit must keep text, selection, limit and
// read-only state itself and hand them over when the window is made.
TEST(Edit, StateSetBeforeTheWindowExistsReachesIt) {
    TestForm f;
    auto* edit = new TEdit(f.form);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->SetText("до окна");
    EXPECT_EQ(changes, 1);
    // In "до окна", "до " is 2 × 2 + 1 = 5 bytes, and 6 bytes from there are the letters "окн".
    edit->SetSelStart(5);
    edit->SetSelLength(6);
    EXPECT_EQ(edit->SelText(), "окн");
    edit->SetMaxLength(9);
    edit->SetReadOnly(true);
    EXPECT_FALSE(edit->HandleAllocated());

    // Asking for Handle() after SetParent creates the window. The text must arrive there without a
    // second OnChange.
    edit->SetBounds(10, 10, 200, 24);
    edit->SetParent(f.form);
    HWND window = edit->Handle();
    EXPECT_EQ(windowText(window), L"до окна");
    EXPECT_EQ(changes, 1) << "making the window is no change of the text";
    EXPECT_EQ(edit->SelText(), "окн");
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & ES_READONLY);
    // EM_GETLIMITTEXT returns the 9 set through SetMaxLength before the window existed.
    EXPECT_EQ(SendMessageW(window, EM_GETLIMITTEXT, 0, 0), 9);

    // A new window (another border) keeps text, selection and limit.
    edit->SetBorderStyle(bsNone);
    // The changed border style produces a different HWND. The checks that follow read from the new
    // handle, not the old one.
    EXPECT_NE(edit->Handle(), window);
    // With bsNone the extended style lacks WS_EX_CLIENTEDGE.
    EXPECT_FALSE(GetWindowLongW(edit->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(windowText(edit->Handle()), L"до окна");
    EXPECT_EQ(edit->SelText(), "окн");
    EXPECT_EQ(SendMessageW(edit->Handle(), EM_GETLIMITTEXT, 0, 0), 9);
    EXPECT_EQ(changes, 1);
}

// Background colour, font colour and bold style are all set before the window exists, and must
// show on the captured screen.
TEST(Edit, PaintsInItsOwnColourAndFontColour) {
    TestForm f;
    auto* edit = new TEdit(f.form);
    edit->SetBounds(10, 10, 200, 26);
    edit->SetColor(0x00D0835C);
    edit->Font().SetColor(0x00793F22);
    edit->Font().SetStyle(fsBold);
    edit->SetText("WWW");
    edit->SetParent(f.form);
    // screenOf captures the edit's window as shown. ColorToRGB turns the TColor into the COLORREF
    // that captured pixels hold.
    const Pixels p = f.screenOf(edit->Handle());
    const COLORREF background = ColorToRGB(0x00D0835C);
    // A point 10 px in from the right edge at half height lies well past the three letters, so it
    // shows bare background.
    EXPECT_EQ(p.at(p.width - 10, p.height / 2), background);
    EXPECT_GT(stdctrls_test::countColour(p, {0, 0, p.width, p.height}, background), p.width * p.height / 2);
    // The bold "WWW" falls within the left 60 px, which must hold more than 10 pixels matching the
    // font colour within the 24 passed to countColour.
    EXPECT_GT(stdctrls_test::countColour(p, {0, 0, 60, p.height}, ColorToRGB(0x00793F22), 24), 10);
}
