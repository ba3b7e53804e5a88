// TRichEdit: plain-text lines with CR LF like every edit although the
// control keeps lone CRs, the selection counted in bytes of that text, a rich
// text file loaded with its formatting, a plain text file in UTF-8 or the
// ANSI code page, and the background colour on the screen.
#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "harness/input.h"
#include "harness/paths.h"
#include "test_form.h"
#include "ui/stdctrls/rich_edit.h"

using namespace ui;
using namespace harness;
using stdctrls_test::TestForm;

namespace {

// Copies Lines() into a vector so a whole document can be compared in one expectation.
std::vector<std::string> linesOf(const TRichEdit& edit) {
    std::vector<std::string> lines;
    for (int i = 0; i < edit.Lines().Count(); ++i) lines.push_back(edit.Lines()[i]);
    return lines;
}

// Writes the bytes in binary mode, so no CR LF translation happens, and returns the path as a
// narrow string. It returns an empty string if the file cannot be opened.
std::string writeFile(const TempFolder& folder, const wchar_t* name, const std::string& bytes) {
    const std::wstring path = folder.path() + name;
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file) return {};
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    return narrow(path);
}

struct RichEditFixture : ::testing::Test {
    TestForm f;
    TRichEdit* edit = nullptr;
    int changes = 0;
    void SetUp() override {
        edit = new TRichEdit(f.form);
        edit->SetBounds(10, 10, 300, 150);
        // Counts every OnChange. The tests check the exact number after each edit.
        edit->OnChange = [this](TObject*) { ++changes; };
        edit->SetParent(f.form);
    }
    HWND window() { return edit->Handle(); }
    // Reads the selection in the control's own character positions, which count a line break as
    // one character. The wrapper's SelStart and SelLength count bytes instead.
    CHARRANGE windowSelection() {
        CHARRANGE range{};
        SendMessageW(window(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return range;
    }
};

}  // namespace

TEST_F(RichEditFixture, UsesARichEditClassAndKeepsPlainTextLines) {
    wchar_t className[64] = {};
    GetClassNameW(window(), className, 64);
    EXPECT_EQ(_wcsicmp(className, TRichEdit::WindowClassName()), 0) << narrow(className);

    edit->Lines().Add("Строка один");
    edit->Lines().Add("two");
    EXPECT_EQ(edit->Text(), "Строка один\r\ntwo");
    // Each Add raises OnChange once.
    EXPECT_EQ(changes, 2);
    // The control counts 15 characters: the line break is one.
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    EXPECT_EQ(SendMessageW(window(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0), 15);

    // Position 15 is the end of the text, so Return and the typed word start a third line.
    SendMessageW(window(), EM_SETSEL, 15, 15);
    keyPress(window(), VK_RETURN);
    typeText(window(), L"три");
    EXPECT_EQ(linesOf(*edit), (std::vector<std::string>{"Строка один", "two", "три"}));
    // 2 from the Adds, 1 for Return and 1 for each of the three typed characters.
    EXPECT_EQ(changes, 6);
}

TEST_F(RichEditFixture, SelectionCountsBytesOfTheCrLfText) {
    edit->SetText("ab\r\nжук");
    // "ab\r\n" is 4 bytes, and each Cyrillic letter is 2 bytes in UTF-8. So byte 4 maps to control
    // character 3 (the CR LF counts as one), and 4 bytes cover two letters, ending at character 5.
    edit->SetSelStart(4);  // "ж", the control's character 3
    edit->SetSelLength(4);
    EXPECT_EQ(windowSelection().cpMin, 3);
    EXPECT_EQ(windowSelection().cpMax, 5);
    EXPECT_EQ(edit->SelText(), "жу");

    // The range {0, -1} selects everything. SelLength then reports the byte size of the CR LF
    // text, not the control's character count.
    CHARRANGE all{0, -1};
    SendMessageW(window(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), static_cast<int>(edit->Text().size()));
}

TEST_F(RichEditFixture, LoadsRichTextWithItsFormattingAndPlainTextInItsEncoding) {
    TempFolder folder;
    const std::string rtf = writeFile(folder, L"styled.rtf",
                                      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Bold} words\\par Second line\\par}");
    edit->LoadFromFile(rtf);
    ASSERT_GE(edit->Lines().Count(), 2);
    EXPECT_EQ(edit->Lines()[0], "Bold words");
    EXPECT_EQ(edit->Lines()[1], "Second line");
    // The first two characters lie inside the word marked bold in the file.
    CHARRANGE first{0, 2};
    SendMessageW(window(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&first));
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendMessageW(window(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    EXPECT_TRUE(format.dwEffects & CFE_BOLD);

    // A UTF-8 byte order mark before the text; it must not appear in the first line.
    const std::string utf8 = writeFile(folder, L"utf8.txt", "\xEF\xBB\xBFПривет\r\nмир");
    edit->LoadFromFile(utf8);
    EXPECT_EQ(linesOf(*edit), (std::vector<std::string>{"Привет", "мир"}));

    // Bytes that are not UTF-8 are text in the ANSI code page.
    const std::string ansi = writeFile(folder, L"ansi.txt", "caf\xE9");
    edit->LoadFromFile(ansi);
    EXPECT_EQ(edit->Text(), ansiToUtf8("caf\xE9"));

    // Loading a path that does not exist throws Exception.
    EXPECT_THROW(edit->LoadFromFile(narrow(folder.path() + L"missing.rtf")), Exception);
}

TEST_F(RichEditFixture, PlainTextModeTakesRichTextAsText) {
    edit->SetText("kept");
    // Switching to plain text keeps the text and sets TM_PLAINTEXT on the window.
    edit->SetPlainText(true);
    EXPECT_EQ(edit->Text(), "kept");
    EXPECT_EQ(SendMessageW(window(), EM_GETTEXTMODE, 0, 0) & TM_PLAINTEXT, TM_PLAINTEXT);
    TempFolder folder;
    const std::string rtf = writeFile(folder, L"raw.rtf", "{\\rtf1 x}");
    edit->LoadFromFile(rtf);
    // In plain-text mode, an RTF file is loaded as its literal characters.
    EXPECT_EQ(edit->Text(), "{\\rtf1 x}");
}

TEST_F(RichEditFixture, PaintsItsBackgroundColour) {
    edit->SetColor(0x00D0835C);
    edit->SetText("text");
    // Samples a pixel 20 in from the bottom-right corner, away from the short text at the top
    // left.
    const Pixels p = f.screenOf(window());
    EXPECT_EQ(p.at(p.width - 20, p.height - 20), ColorToRGB(0x00D0835C));
}
