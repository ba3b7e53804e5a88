// The framework's text helpers: ASCII-only case folding as file names are
// compared, and the "&" accelerator of a caption.
#include "ui/core/text.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(Text, TheAcceleratorIsTheLetterAfterASingleAmpersand) {
    struct Case {
        const char* caption;
        wchar_t key;
        bool matches;
    };
    const Case cases[] = {
        {"&About...", L'a', true},       {"&About...", L'A', true},     {"  Visit the &Forum", L'f', true},
        {"Rock && &Roll", L'r', true},   {"Rock && Roll", L'r', false}, {"Salt && pepper", L'p', false},
        {"No accelerator", L'n', false}, {"Trailing &", L'&', false},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::IsAccelerator(c.key, c.caption), c.matches) << c.caption;
}

TEST(Text, CaseIsFoldedForAsciiLettersOnly) {
    EXPECT_EQ(ui::UpperAscii("c:\\Abc xyz-09_{}.jpg"), "C:\\ABC XYZ-09_{}.JPG");
    // Cyrillic "обои" stays byte for byte: no UTF-8 sequence is touched.
    EXPECT_EQ(ui::UpperAscii("\xD0\xBE\xD0\xB1\xD0\xBE\xD0\xB8"), "\xD0\xBE\xD0\xB1\xD0\xBE\xD0\xB8");
    EXPECT_TRUE(ui::SameText("C:\\Walls\\A.JPG", "c:\\walls\\a.jpg"));
    EXPECT_FALSE(ui::SameText("C:\\a.jpg", "C:\\a.jpg "));
    EXPECT_FALSE(ui::SameText("C:\\\xD0\x9E.jpg", "C:\\\xD0\xBE.jpg")) << "only ASCII letters fold";
    EXPECT_FALSE(ui::SameText("a"s, "a\0"s));
}
