// TComboBox in a real window: its own colour and font on the edit part and
// the open list (read back from the screen), typing into the editable combo
// (Text and OnChange once per change), picking items with the keyboard,
// items kept in step with the window whenever they change, state set before
// the window exists, the list-only style, and the drop-down's length.
#include <windows.h>

#include <gtest/gtest.h>

#include "harness/input.h"
#include "harness/screen.h"
#include "harness/wait.h"
#include "test_form.h"
#include "ui/stdctrls/combo_box.h"

using namespace ui;
using namespace harness;
using stdctrls_test::TestForm;
using stdctrls_test::windowText;

namespace {

// The layout drop-downs' look.
constexpr TColor kComboColour = 0x00D0835C;
// The colour and text colour used by the painting tests, given as raw TColor values.
constexpr TColor kComboText = 0x00793F22;

// Reads the list back from the window. The buffer gets the length plus one for the terminator,
// then is cut to the count CB_GETLBTEXT returns, so no trailing null stays in the string.
std::vector<std::wstring> windowItems(HWND combo) {
    std::vector<std::wstring> items;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        text.resize(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        items.push_back(text);
    }
    return items;
}

// The three items and the text are set before SetParent, so the window is created with them.
// OnChange and OnSelect are counted separately.
struct ComboFixture : ::testing::Test {
    TestForm f;
    TComboBox* combo = nullptr;
    int changes = 0, selects = 0;
    void SetUp() override {
        combo = new TComboBox(f.form);
        combo->SetBounds(56, 4, 113, 21);
        combo->Items().Add("Stretch");
        combo->Items().Add("Center");
        combo->Items().Add("Tile");
        combo->SetText("Stretch");
        combo->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, combo);
            ++changes;
        };
        combo->OnSelect = [this](TObject*) { ++selects; };
        combo->SetParent(f.form);
    }
    HWND window() { return combo->Handle(); }
};

}  // namespace

TEST_F(ComboFixture, EditPartAndListArePaintedInTheCombosColourAndFont) {
    combo->SetColor(kComboColour);
    combo->Font().SetName("Arial");
    combo->Font().SetSize(10);
    combo->Font().SetStyle(fsBold);
    combo->Font().SetColor(kComboText);
    // The default style is editable, so there is an edit child; the pixel checks below need it.
    HWND edit = combo->EditWindow();
    ASSERT_NE(edit, nullptr);

    const Pixels p = f.screenOf(edit);
    const COLORREF background = ColorToRGB(kComboColour);
    // Right of the text the edit part is all background.
    EXPECT_EQ(p.at(p.width - 3, p.height / 2), background);
    // More than half of the edit part must be the background, and more than 15 pixels must be near
    // the text colour, so the caption is drawn in the font's colour.
    EXPECT_GT(stdctrls_test::countColour(p, {0, 0, p.width, p.height}, background), p.width * p.height / 2);
    EXPECT_GT(stdctrls_test::countColour(p, {0, 0, p.width, p.height}, ColorToRGB(kComboText), 24), 15);

    int dropDowns = 0;
    combo->OnDropDown = [&](TObject*) { ++dropDowns; };
    // SetDroppedDown(true) fires OnDropDown once and opens the list window, which GetComboBoxInfo
    // then finds.
    combo->SetDroppedDown(true);
    EXPECT_EQ(dropDowns, 1);
    EXPECT_TRUE(combo->DroppedDown());
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(window(), &info));
    const Pixels list = f.screenOf(info.hwndList);
    // The last item ("Tile", not selected) stands on the combo's colour.
    const int itemHeight = static_cast<int>(SendMessageW(window(), CB_GETITEMHEIGHT, 0, 0));
    // The third row, inset one pixel at top and bottom and two at the right. For example, an item
    // height of 16 gives rows 33 to 47.
    const RECT lastItem{0, 2 * itemHeight + 1, list.width - 2, 3 * itemHeight - 1};
    // More than four full rows of that rectangle must be background.
    EXPECT_GT(stdctrls_test::countColour(list, lastItem, background), (lastItem.right - lastItem.left) * 4);
    EXPECT_GT(stdctrls_test::countColour(list, lastItem, ColorToRGB(kComboText), 24), 5);
    combo->SetDroppedDown(false);
}

TEST_F(ComboFixture, FlatReplacesTheSunkenEdgeWithASoftBevelInTheCombosColour) {
    combo->SetColor(kComboColour);
    const COLORREF background = ColorToRGB(kComboColour);
    const Pixels sunken = f.screenOf(window());
    EXPECT_NE(sunken.at(1, 1), background) << "the platform's edge";

    // The outer pixels turn shadow on the top and left and highlight on the bottom and right. The
    // ring one pixel in takes the combo's own colour.
    combo->SetFlat(true);
    const Pixels flat = f.screenOf(window());
    EXPECT_EQ(flat.at(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(flat.at(0, flat.height / 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(flat.at(flat.width / 2, flat.height - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(flat.at(flat.width - 1, flat.height / 2), GetSysColor(COLOR_BTNHIGHLIGHT));
    for (const POINT ring : {POINT{1, 1}, POINT{1, flat.height / 2}, POINT{flat.width / 3, flat.height - 2}})
        EXPECT_EQ(flat.at(ring.x, ring.y), background) << ring.x << "," << ring.y;
    EXPECT_EQ(flat.at(flat.width - 3, flat.height / 2), sunken.at(flat.width - 3, flat.height / 2))
        << "the drop-down button stays";
}

TEST_F(ComboFixture, TypingChangesTextAndFiresOnChangeOncePerChange) {
    HWND edit = combo->EditWindow();
    ASSERT_NE(edit, nullptr);
    // The whole text is selected first, so the typed letters replace "Stretch".
    SendMessageW(edit, EM_SETSEL, 0, -1);
    typeText(edit, L"Tile");
    EXPECT_EQ(combo->Text(), "Tile");
    // One change per keystroke: four letters give four changes, not one for the whole word.
    EXPECT_EQ(changes, 4);
    keyPress(edit, VK_BACK);
    EXPECT_EQ(combo->Text(), "Til");
    EXPECT_EQ(changes, 5);
    // A non-ASCII character typed into the edit arrives intact in Text. Typing never counts as a
    // select.
    typeText(edit, L"é");
    EXPECT_EQ(combo->Text(), "Tilé");
    EXPECT_EQ(selects, 0);

    // Text set by the program shows in the edit part and is no user change.
    combo->SetText("Center");
    EXPECT_EQ(windowText(edit), L"Center");
    EXPECT_EQ(changes, 6);
}

TEST_F(ComboFixture, PickingAnItemWithTheKeyboardUpdatesTextAndIndex) {
    HWND edit = combo->EditWindow();
    combo->SetItemIndex(0);
    // The Down arrow in the edit part moves to the next item. It sets Text and fires one change
    // and one select.
    keyPress(edit, VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "Center");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(selects, 1);
    keyPress(edit, VK_DOWN);
    EXPECT_EQ(combo->Text(), "Tile");
    EXPECT_EQ(selects, 2);
}

TEST_F(ComboFixture, ItemsAddedOrRemovedLaterAreListed) {
    EXPECT_EQ(windowItems(window()), (std::vector<std::wstring>{L"Stretch", L"Center", L"Tile"}));
    EXPECT_EQ(windowText(window()), L"Stretch");

    combo->Items().Add("Растянуть");
    combo->Items().Insert(0, "First");
    // Insert shifted the list by one, so index 2 is "Center" here.
    combo->Items().Delete(2);  // "Center"
    combo->Items().SetStrings(1, "STRETCH");
    EXPECT_EQ(windowItems(window()), (std::vector<std::wstring>{L"First", L"STRETCH", L"Tile", L"Растянуть"}));

    // Many items one by one.
    for (int i = 0; i < 300; ++i) combo->Items().Add("item " + std::to_string(i));
    // Three items, plus one, plus one inserted, plus 300 makes 304; the last added is at index
    // 303.
    EXPECT_EQ(SendMessageW(window(), CB_GETCOUNT, 0, 0), 304);
    EXPECT_EQ(windowItems(window())[303], L"item 299");
    combo->Items().Clear();
    EXPECT_EQ(SendMessageW(window(), CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(combo->Text(), "Stretch") << "the typed text stays";
}

// Items, index and length limit are all set with no window yet; HandleAllocated being false shows
// that. SetParent then creates the window, which must show each of them.
TEST(ComboBox, StateSetBeforeTheWindowExistsReachesIt) {
    TestForm f;
    auto* combo = new TComboBox(f.form);
    combo->Items().Add("a");
    combo->Items().Add("b");
    combo->Items().Add("c");
    combo->SetItemIndex(1);
    // Choosing an index sets Text from that item even without a window.
    EXPECT_EQ(combo->Text(), "b");
    combo->SetMaxLength(4);
    EXPECT_FALSE(combo->HandleAllocated());
    combo->SetParent(f.form);
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(windowText(combo->EditWindow()), L"b");
    EXPECT_EQ(SendMessageW(combo->EditWindow(), EM_GETLIMITTEXT, 0, 0), 4);

    // Another style is a new window with the same items and selection.
    combo->SetStyle(csSimple);
    // The low two style bits hold the combo type, so masking with 3 isolates CBS_SIMPLE.
    EXPECT_EQ(GetWindowLongW(combo->Handle(), GWL_STYLE) & 3, CBS_SIMPLE);
    EXPECT_EQ(windowItems(combo->Handle()), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "b");
}

TEST(ComboBox, ListOnlyStyleKeepsItsTextToAnItem) {
    TestForm f;
    auto* combo = new TComboBox(f.form);
    combo->SetStyle(csDropDownList);
    combo->Items().Add("Stretch");
    combo->Items().Add("Center");
    combo->Items().Add("Tile");
    combo->SetParent(f.form);
    // The list-only style has no edit child, so EditWindow gives nullptr.
    EXPECT_EQ(combo->EditWindow(), nullptr);

    combo->SetText("Tile");
    // In this style, text matching an item selects that item.
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCURSEL, 0, 0), 2);
    combo->SetText("Mosaic");
    // Text that matches no item clears the selection and empties the text.
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");

    int changes = 0, selects = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    combo->OnSelect = [&](TObject*) { ++selects; };
    combo->SetItemIndex(0);
    combo->SetFocus();
    // Down moves the selection from item 0 to item 1, giving one change and one select.
    keyPress(combo->Handle(), VK_DOWN);
    EXPECT_EQ(combo->Text(), "Center");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(selects, 1);

    // Removing the selected item empties the text.
    combo->Items().Delete(1);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
}

TEST(ComboBox, DropDownShowsDropDownCountItems) {
    TestForm f(420, 400);
    auto* combo = new TComboBox(f.form);
    for (int i = 0; i < 20; ++i) combo->Items().Add("item " + std::to_string(i));
    // With 20 items and DropDownCount 5, the open list must be at least 5 item heights and at most
    // 6, leaving room for its border.
    combo->SetDropDownCount(5);
    combo->SetParent(f.form);
    const int closedHeight = combo->Height();
    // The bounds ask for a height of 21 after the closed height was read.
    combo->SetBounds(10, 10, 150, 21);
    combo->SetDroppedDown(true);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info));
    RECT list{};
    GetWindowRect(info.hwndList, &list);
    const int itemHeight = static_cast<int>(SendMessageW(combo->Handle(), CB_GETITEMHEIGHT, 0, 0));
    EXPECT_GE(list.bottom - list.top, 5 * itemHeight);
    EXPECT_LE(list.bottom - list.top, 6 * itemHeight);
    combo->SetDroppedDown(false);
    // The control's height is the closed combo's, whatever the list needs.
    EXPECT_EQ(combo->Height(), closedHeight);
}
