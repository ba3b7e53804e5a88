// Shortcut texts and accelerator letters of menu captions.
#include <gtest/gtest.h>

#include "ui/core/text.h"
#include "ui/menus/menu_item.h"
#include "ui/menus/shortcut.h"

using namespace ui;

namespace {

struct ShortCutCase {
    TShortCut shortCut;
    const char* text;
};

constexpr ShortCutCase kShortCuts[] = {
    {scCtrl | 'C', "Ctrl+C"},
    {VK_DELETE, "Del"},
    {VK_F5, "F5"},
    {VK_F24, "F24"},
    {scShift | VK_DELETE, "Shift+Del"},
    {scShift | scCtrl | scAlt | 'Z', "Shift+Ctrl+Alt+Z"},
    {scAlt | VK_BACK, "Alt+BkSp"},
    {scCtrl | VK_NUMPAD5, "Ctrl+Num 5"},
    {scCtrl | '0', "Ctrl+0"},
    {VK_INSERT, "Ins"},
    {VK_RETURN, "Enter"},
    {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},
    {VK_HOME, "Home"},
    {VK_END, "End"},
    {scShift | VK_LEFT, "Shift+Left"},
    {VK_UP, "Up"},
    {scCtrl | VK_ADD, "Ctrl+Num +"},
};

// On a failure the raw shortcut value is printed in hex, so the modifier bits can be read apart
// from the key code.
TEST(ShortCutText, NamesModifiersInOrderThenKey) {
    for (const ShortCutCase& c : kShortCuts) EXPECT_EQ(ShortCutToText(c.shortCut), c.text) << std::hex << c.shortCut;
}

TEST(ShortCutText, TextReadsBackToTheSameShortCut) {
    // The same table is read the other way, so every entry must round-trip exactly between value
    // and text.
    for (const ShortCutCase& c : kShortCuts) EXPECT_EQ(TextToShortCut(c.text), c.shortCut) << c.text;
    // Parsing also accepts lower case and the modifiers in another order than ShortCutToText
    // writes them.
    EXPECT_EQ(TextToShortCut("ctrl+shift+del"), scCtrl | scShift | VK_DELETE);
}

TEST(ShortCutText, NothingForNoKeyOrAnUnnamedKey) {
    EXPECT_EQ(ShortCutToText(scNone), "");
    EXPECT_EQ(ShortCutToText(scCtrl), "");             // modifiers without a key
    EXPECT_EQ(ShortCutToText(scCtrl | VK_SHIFT), "");  // a modifier key itself has no name
    // Each text has no key after its modifiers, names no known key, or has a separator with
    // nothing before it; each must give scNone rather than a partial value.
    for (const char* text : {"", "Ctrl+", "Ctrl", "Foo", "Ctrl+Foo", "+C"})
        EXPECT_EQ(TextToShortCut(text), scNone) << text;
}

TEST(ShortCutText, KeyAndShiftStateConvertBothWays) {
    // ssCtrl becomes scCtrl and the key code is ORed in unchanged.
    EXPECT_EQ(MakeShortCut('C', ssCtrl | ssLeft), scCtrl | 'C');  // mouse buttons don't count
    EXPECT_EQ(MakeShortCut(VK_F2, ssShift | ssAlt), scShift | scAlt | VK_F2);
    // A zero key gives scNone even with a modifier held, just as modifiers alone give empty text.
    EXPECT_EQ(MakeShortCut(0, ssCtrl), scNone);
    WORD key = 0;
    TShiftState shift = 0;
    // ShortCutToKey splits the value through its out-parameters; both start at zero, so the values
    // checked come from the call.
    ShortCutToKey(scShift | scAlt | VK_F2, key, shift);
    EXPECT_EQ(key, VK_F2);
    EXPECT_EQ(shift, ssShift | ssAlt);
}

TEST(MenuCaption, AcceleratorMarksAreStrippedAndFound) {
    struct Case {
        const char* caption;
        const char* stripped;
        wchar_t hotkey;
    };
    // A single "&" marks the next letter as the hotkey, returned upper-cased ("e&xit" gives 'X').
    // "&&" is a literal ampersand and no mark. A trailing "&" is dropped with no hotkey. In "&&&x"
    // the pair becomes "&" and the third marks x.
    const Case cases[] = {
        {"&Open", "Open", L'O'},
        {"e&xit", "exit", L'X'},
        {"Save &As...", "Save As...", L'A'},
        {"R&&D", "R&D", 0},
        {"&&&x", "&x", L'X'},
        {"End&", "End", 0},
        {"Plain", "Plain", 0},
        {"", "", 0},
        {"\xC3\xBC&\xC3\xB6l", "\xC3\xBC\xC3\xB6l", L'\x00D6'},  // "ü&öl": the hotkey is Ö
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripHotkey(c.caption), c.stripped) << c.caption;
        EXPECT_EQ(AcceleratorOf(c.caption), c.hotkey) << c.caption;
    }
}

}  // namespace
