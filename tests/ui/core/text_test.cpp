// The framework's text helpers: the "&" accelerator of a caption.
#include "ui/core/text.h"

#include <gtest/gtest.h>

TEST(Text, TheAcceleratorIsTheLetterAfterASingleAmpersand) {
    struct Case {
        const char* caption;
        wchar_t key;
        bool matches;
    };
    const Case cases[] = {
        {"&About...", L'a', true},        {"&About...", L'A', true},     {"  Visit the &Forum", L'f', true},
        {"Rock && &Roll", L'r', true},   {"Rock && Roll", L'r', false}, {"Salt && pepper", L'p', false},
        {"No accelerator", L'n', false}, {"Trailing &", L'&', false},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::IsAccelerator(c.key, c.caption), c.matches) << c.caption;
}
