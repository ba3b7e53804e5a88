// TListBox: the items as a plain list with no window at all and in a hidden
// list box, kept in step with the window through any sequence of changes,
// the selection (single and multiple) over a new window, sorting, OnClick
// from the user's click, and the list's own colours.
#include <windows.h>

#include <gtest/gtest.h>

#include <random>

#include "harness/input.h"
#include "harness/screen.h"
#include "test_form.h"
#include "ui/stdctrls/list_box.h"

using namespace ui;
using namespace harness;
using stdctrls_test::TestForm;

namespace {

// The window's items are read back through LB_ messages, so they can be compared with the
// TListBox's own list.
std::vector<std::string> windowItems(HWND list) {
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXTLEN excludes the terminator, so one more slot is allocated for LB_GETTEXT. The
        // string is then cut to the length LB_GETTEXT returns.
        std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        text.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        items.push_back(narrow(text));
    }
    return items;
}

// The model side of the comparison is read through Items(), without the window.
std::vector<std::string> itemsOf(const TListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list.Items()[i]);
    return items;
}

}  // namespace

// With a null owner and no parent no window is ever made, yet Items, ItemIndex and Selected all
// work on the list alone.
TEST(ListBox, ItemsWorkWithoutAnyWindow) {
    // No owner, no parent: a plain list of strings, as the history list is.
    TListBox list(nullptr);
    list.Items().Add("C:\\Windows\\one.bmp");
    list.Items().Add("C:\\Обои\\два.jpg");
    list.Items().Insert(0, "first");
    // After the insert at 0, "C:\Windows\one.bmp" is at index 1, so this deletes it.
    list.Items().Delete(1);
    EXPECT_EQ(itemsOf(list), (std::vector<std::string>{"first", "C:\\Обои\\два.jpg"}));
    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_TRUE(list.Selected(1));
    list.Items().Delete(1);
    // Deleting the selected item resets ItemIndex to -1, not to a neighbour.
    EXPECT_EQ(list.ItemIndex(), -1) << "the selected item went";
    EXPECT_FALSE(list.HandleAllocated());
    // An index past the end (5 with one item) throws Exception instead of answering false.
    EXPECT_THROW(list.Selected(5), Exception);
}

// An invisible list box still gets a window once parented and asked for Handle(). Items added
// before and after that moment must both reach the window.
TEST(ListBox, HiddenListBoxKeepsItsWindowInStep) {
    TestForm f;
    auto* prev = new TListBox(f.form);
    prev->SetVisible(false);
    prev->Items().Add("before the window");
    prev->SetParent(f.form);
    HWND window = prev->Handle();
    EXPECT_FALSE(IsWindowVisible(window));
    prev->Items().Add("after");
    EXPECT_EQ(windowItems(window), (std::vector<std::string>{"before the window", "after"}));
}

TEST(ListBox, AnySequenceOfChangesLeavesTheWindowShowingTheItems) {
    TestForm f;
    auto* list = new TListBox(f.form);
    list->SetParent(f.form);
    HWND window = list->Handle();
    // The fixed seed 7 makes the 200 steps the same on every run, so a failing step number can be
    // reproduced.
    std::mt19937 random(7);
    // Words are single letters 'a'..'e', so duplicates are frequent.
    auto word = [&] { return std::string(1, static_cast<char>('a' + random() % 5)); };
    for (int step = 0; step < 200; ++step) {
        const int count = list->Count();
        // Cases 0 and 1 both add, making Add twice as likely as each other change.
        switch (random() % 6) {
        case 0:
        case 1:
            list->Items().Add(word());
            break;
        case 2:
            // Insert at a random existing index, or at 0 when the list is empty.
            list->Items().Insert(count ? static_cast<int>(random() % count) : 0, word());
            break;
        case 3:
            if (count) list->Items().Delete(static_cast<int>(random() % count));
            break;
        case 4:
            if (count) list->Items().SetStrings(static_cast<int>(random() % count), word());
            break;
        case 5: {
            // A whole new list in one change, sharing head and tail with the old.
            std::vector<std::string> items = itemsOf(*list);
            // The BeginUpdate/EndUpdate pair brackets the whole rebuild.
            list->Items().BeginUpdate();
            list->Items().Clear();
            for (size_t i = 0; i < items.size(); ++i) {
                if (i == items.size() / 2) list->Items().Add(word());
                if (i != items.size() / 3) list->Items().Add(items[i]);
            }
            list->Items().EndUpdate();
            break;
        }
        }
        // ASSERT ends the test at the first mismatch, and the step number in the message names the
        // change that broke it.
        ASSERT_EQ(windowItems(window), itemsOf(*list)) << "after step " << step;
    }
}

// ItemIndex set before the window shows up as LB_GETCURSEL once the window exists.
TEST(ListBox, SelectionSurvivesANewWindowInBothModes) {
    TestForm f;
    auto* list = new TListBox(f.form);
    for (const char* item : {"a", "b", "c", "d"}) list->Items().Add(item);
    list->SetItemIndex(2);
    list->SetParent(f.form);
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCURSEL, 0, 0), 2);

    // MultiSelect gives LBS_EXTENDEDSEL and keeps item 2 selected. The three selected items then
    // must come through the new window made by bsNone.
    list->SetMultiSelect(true);
    EXPECT_TRUE(GetWindowLongW(list->Handle(), GWL_STYLE) & LBS_EXTENDEDSEL);
    EXPECT_TRUE(list->Selected(2));
    list->SetSelected(0, true);
    list->SetSelected(3, true);
    EXPECT_EQ(list->SelCount(), 3);
    list->SetBorderStyle(bsNone);  // a new window
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETSELCOUNT, 0, 0), 3);
    EXPECT_TRUE(list->Selected(0));
    EXPECT_FALSE(list->Selected(1));
    list->ClearSelection();
    EXPECT_EQ(list->SelCount(), 0);
    // After ClearSelection, SetItemIndex in multi-select mode leaves exactly one item selected.
    list->SetItemIndex(1);
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_EQ(list->ItemIndex(), 1);
}

// Unsorted, the add order stays: "pear" before "Apple". Sorted, the expected order puts "Apple"
// before "apple" and both before "banana", and the window must match the model.
TEST(ListBox, SortedListKeepsItsItemsInOrder) {
    TestForm f;
    auto* list = new TListBox(f.form);
    list->Items().Add("pear");
    list->Items().Add("Apple");
    list->SetParent(f.form);
    EXPECT_EQ(itemsOf(*list), (std::vector<std::string>{"pear", "Apple"})) << "unsorted by default";
    list->SetSorted(true);
    list->Items().Add("banana");
    list->Items().Add("apple");
    EXPECT_EQ(itemsOf(*list), (std::vector<std::string>{"Apple", "apple", "banana", "pear"}));
    EXPECT_EQ(windowItems(list->Handle()), itemsOf(*list));
}

TEST(ListBox, UserClickSelectsAndFiresOnClickOnce) {
    TestForm f;
    auto* list = new TListBox(f.form);
    list->SetBounds(10, 10, 150, 120);
    for (const char* item : {"zero", "one", "two"}) list->Items().Add(item);
    int clicks = 0;
    list->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, list);
        ++clicks;
    };
    list->SetParent(f.form);
    const int itemHeight = static_cast<int>(SendMessageW(list->Handle(), LB_GETITEMHEIGHT, 0, 0));
    // Half an item height into the second row: y = 1.5 × itemHeight lands on index 1, and the
    // user's click fires OnClick once.
    click(list->Handle(), 20, itemHeight + itemHeight / 2);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // y = 2 × itemHeight + 2 is just inside the third row.
    EXPECT_EQ(list->ItemAtPos({20, 2 * itemHeight + 2}), 2);
    // The arrow key moves the selection to index 2 and also counts as a user action for OnClick,
    // unlike SetItemIndex from code below.
    keyPress(list->Handle(), VK_DOWN);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(clicks, 2);
    list->SetItemIndex(0);
    EXPECT_EQ(clicks, 2) << "the program's selection is no click";
}

TEST(ListBox, PaintsInItsOwnColours) {
    TestForm f;
    auto* list = new TListBox(f.form);
    list->SetBounds(10, 10, 150, 120);
    list->SetColor(0x00D0835C);
    list->Font().SetColor(0x00793F22);
    list->Items().Add("WWWW");
    list->SetParent(f.form);
    const Pixels p = f.screenOf(list->Handle());
    // 5 px in from the bottom-right corner lies below the single item, so it must show the list's
    // own background colour.
    EXPECT_EQ(p.at(p.width - 5, p.height - 5), ColorToRGB(0x00D0835C));
    EXPECT_GT(stdctrls_test::countColour(p, {0, 0, p.width, 20}, ColorToRGB(0x00793F22), 24), 10);
}
