// The task pane group in a real window: its height follows the visible
// items, clicks reach the item's handler with the item as sender or else the
// group's OnClick, the header rolls the group up and down in steps, check
// groups, names, hit rows, and the grouped accordion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/input.h"
#include "harness/wait.h"
#include "task_group_fixture.h"
#include "ui/controls/hint_info.h"

using namespace taskpane_test;
using harness::click;
using harness::mouseMove;
using vorn::TTaskGroup;
using vorn::TTaskGroupItem;

namespace {
// The middle row of visible item i of a group with the program's settings.
int itemY(int i) { return 28 + 7 + i * 26 + 13; }
}  // namespace

// A group is 30 high with no visible items; the first visible item brings it to 64 and each
// further one adds the item height of 26. Hidden items add nothing: three items with one hidden
// give 90, four all hidden give 30.
TEST(TaskGroupHeight, FollowsTheVisibleItems) {
    PaneForm f;
    struct Case {
        int items;
        int hidden;
        int height;
    };
    for (const Case& c :
         {Case{0, 0, 30}, Case{1, 0, 64}, Case{2, 0, 90}, Case{3, 0, 116}, Case{3, 1, 90}, Case{4, 4, 30}}) {
        TTaskGroup* bar = f.addBar("  Group");
        for (int i = 0; i < c.items; ++i) bar->Items().Add()->SetCaption("item");
        for (int i = 0; i < c.hidden; ++i) bar->Items().Items(i)->SetVisible(false);
        EXPECT_EQ(bar->Height(), c.height) << c.items << " items, " << c.hidden << " hidden";
        // Each case's group is deleted, so the next one is the only group on the form.
        delete bar;
    }
}

TEST(TaskGroupHeight, ClearAddAndTopSpacePushTheGroupsBelow) {
    PaneForm f;
    TTaskGroup* series = f.addBar("  Quillmoor", {"One", "Two", "Three"});
    TTaskGroup* other = f.addBar("  Other Wallpapers");
    // Top-aligned groups stack, so the second group's top equals the first's height: 64 + 2 * 26 =
    // 116.
    EXPECT_EQ(other->Top(), 116) << "stacked under the first group";

    series->Items().Clear();
    EXPECT_EQ(series->Items().Count(), 0);
    EXPECT_EQ(series->Height(), 30);
    // Clearing shrinks the first group at once, and the group below moves up to 30.
    EXPECT_EQ(other->Top(), 30) << "the group below is pulled up";

    TTaskGroupItem* item = series->Items().Add();
    item->SetCaption("Aa");
    EXPECT_EQ(series->Height(), 64);
    EXPECT_EQ(other->Top(), 64);
    EXPECT_EQ(item->Index(), 0);
    EXPECT_EQ(series->Items().Items(0), item);

    // A negative top space is stored as 0; a top space of 5 adds 5 to the 64-pixel height, giving
    // 69.
    series->SetTopSpace(-4);
    EXPECT_EQ(series->TopSpace(), 0) << "negative top space is stored as 0";
    series->SetTopSpace(5);
    EXPECT_EQ(series->Height(), 69);
    // Only index 0 exists, so index 1 throws.
    EXPECT_THROW(series->Items().Items(1), ui::Exception);
}

TEST(TaskGroupClick, ItemHandlerGetsTheItemAndTheGroupClickStaysQuiet) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  Quillmoor", {"First", "Second", "Third"});
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i)
        bar->Items().Items(i)->OnClick = [&](ui::TObject* sender) {
            // The item handler receives the item itself, so the cast succeeds; the group's OnClick
            // stays quiet for items that have their own handler.
            auto* item = dynamic_cast<TTaskGroupItem*>(sender);
            log.push_back(item ? item->Caption() : "not an item");
        };
    bar->OnClick = [&](ui::TObject*) { log.push_back("group"); };

    click(bar->Handle(), 60, itemY(1));
    click(bar->Handle(), 60, itemY(2));
    EXPECT_EQ(log, (std::vector<std::string>{"Second", "Third"}));
}

TEST(TaskGroupClick, ClicksWithoutAnItemHandlerReachTheGroup) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  Help", {"Online", "Forum", "Hidden", "About"});
    bar->Items().Items(2)->SetVisible(false);
    bar->Items().Items(1)->SetEnabled(false);
    std::vector<std::string> log;
    bar->Items().Items(3)->OnClick = [&](ui::TObject* s) { log.push_back(static_cast<TTaskGroupItem*>(s)->Caption()); };
    bar->OnClick = [&](ui::TObject* sender) { log.push_back(sender == bar ? "group" : "?"); };

    // Rows count visible items only: row 0 is Online, with no handler, and row 1 is the disabled
    // Forum, both landing at the group; row 2 is About, since Hidden takes no row.
    click(bar->Handle(), 60, itemY(0));  // no handler of its own
    click(bar->Handle(), 60, itemY(1));  // disabled
    click(bar->Handle(), 60, itemY(2));  // the fourth item: the hidden one takes no row
    EXPECT_EQ(log, (std::vector<std::string>{"group", "group", "About"}));
}

TEST(TaskGroupClick, HeaderWithoutRollButtonFiresTheGroupAndStaysOpen) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  Other Wallpapers");
    bar->SetShowRollButton(false);
    int clicks = 0;
    bar->OnClick = [&](ui::TObject*) { ++clicks; };
    // Without a roll button every header click, including one where the button would be, fires
    // OnClick and never rolls the group; the pause gives any wrongly started run time to show.
    click(bar->Handle(), 40, 14);
    click(bar->Handle(), bar->Width() - 15, 14);
    harness::pumpFor(150);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(bar->Collapsed());
    EXPECT_EQ(bar->Height(), 30);
}

TEST(TaskGroupClick, CanChangeRefusalSilencesItemAndGroup) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A"});
    int calls = 0;
    bar->Items().Items(0)->OnClick = [&](ui::TObject*) { ++calls; };
    bar->OnClick = [&](ui::TObject*) { ++calls; };
    TTaskGroupItem* asked = nullptr;
    // OnCanChange is asked with the clicked item; setting allow to false stops both the item's and
    // the group's handler.
    bar->OnCanChange = [&](ui::TObject*, TTaskGroupItem* item, bool& allow) {
        asked = item;
        allow = false;
    };
    click(bar->Handle(), 60, itemY(0));
    EXPECT_EQ(asked, bar->Items().Items(0));
    EXPECT_EQ(calls, 0);
}

TEST(TaskGroupClick, OnItemClickComesBeforeTheItemHandler) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A", "B"});
    std::vector<std::string> log;
    // OnItemClick gets the group as sender and runs before the item's handler; while it is set, a
    // click on item A, which has no handler, does not reach the group's OnClick either.
    bar->OnItemClick = [&](ui::TObject* sender, TTaskGroupItem* item) {
        log.push_back((sender == bar ? "bar:" : "?:") + item->Caption());
    };
    bar->Items().Items(1)->OnClick = [&](ui::TObject*) { log.push_back("item"); };
    bar->OnClick = [&](ui::TObject*) { log.push_back("group"); };
    click(bar->Handle(), 60, itemY(1));
    click(bar->Handle(), 60, itemY(0));
    EXPECT_EQ(log, (std::vector<std::string>{"bar:B", "item", "bar:A"}));
}

TEST(TaskGroupClick, ItemHandlerMayRebuildTheItems) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A", "B"});
    // The clicked item's handler deletes that very item; the click must end without touching it,
    // leaving one item and a 64-pixel group.
    bar->Items().Items(1)->OnClick = [&](ui::TObject*) {
        bar->Items().Clear();
        bar->Items().Add()->SetCaption("New");
    };
    click(bar->Handle(), 60, itemY(1));
    ASSERT_EQ(bar->Items().Count(), 1);
    EXPECT_EQ(bar->Items().Items(0)->Caption(), "New");
    EXPECT_EQ(bar->Height(), 64);
}

TEST(TaskGroupHitTest, RowsStartOnePixelBelowTheDrawnItem) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A", "B"});
    struct Case {
        int y;
        int index;
    };
    // Item 0 is drawn from y = 34 (28 + 6) but hit from y = 35, so rows are 35..60 and 61..86; 87
    // is past the last item.
    for (const Case& c :
         {Case{33, -1}, Case{34, -1}, Case{35, 0}, Case{60, 0}, Case{61, 1}, Case{86, 1}, Case{87, -1}}) {
        EXPECT_EQ(bar->ItemIndexAt(c.y), c.index) << "y " << c.y;
    }
    // Near the header's right end is the roll button, elsewhere in the header is htHeader; a point
    // inside item 0's row gives htNone, so items are not a hit zone of their own.
    EXPECT_EQ(bar->HitTestAt(bar->Width() - 20, 14), vorn::htRollButton);
    EXPECT_EQ(bar->HitTestAt(20, 14), vorn::htHeader);
    EXPECT_EQ(bar->HitTestAt(20, 40), vorn::htNone);
    const RECT item1 = bar->ItemRect(1);
    // Drawn rectangles are 3 pixels in from each side, and item 1 starts 26 below item 0's top of
    // 34.
    EXPECT_EQ(item1.top, 28 + 6 + 26);
    EXPECT_EQ(item1.left, 3);
    EXPECT_EQ(item1.right, bar->Width() - 3);
}

// A header click rolls the group in steps of 3 from the item height 26 down to 0 and back up,
// capped at 26; Collapsed flips only at the end of the run, and the three collapse events fire in
// order.
TEST(TaskGroupRoll, HeaderClickCollapsesInStepsAndExpandsBack) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  Quillmoor", {"One", "Two", "Three"});
    TTaskGroup* below = f.addBar("  Help");
    std::vector<int> offsets;
    std::vector<std::string> events;
    bar->BeforeCollapsedChange = [&](ui::TObject*, bool c) { events.push_back(c ? "before:1" : "before:0"); };
    bar->OnCollapsedChange = [&](ui::TObject*, bool c) { events.push_back(c ? "on:1" : "on:0"); };
    bar->AfterCollapsedChange = [&](ui::TObject*, bool c) { events.push_back(c ? "after:1" : "after:0"); };
    bar->OnResize = [&](ui::TObject*) { offsets.push_back(bar->RollOffset()); };

    click(bar->Handle(), 40, 14);
    EXPECT_FALSE(bar->Collapsed()) << "the value changes when the run ends";
    WAIT_UNTIL(bar->Collapsed(), 3000);
    // The events may come after Collapsed flips, so all three are awaited.
    WAIT_UNTIL(events.size() == 3, 1000);
    EXPECT_EQ(offsets, (std::vector<int>{23, 20, 17, 14, 11, 8, 5, 2, 0}));
    EXPECT_EQ(bar->Height(), 30);
    // The group below follows each height change.
    EXPECT_EQ(below->Top(), 30);
    EXPECT_EQ(events, (std::vector<std::string>{"before:1", "on:1", "after:1"}));

    offsets.clear();
    click(bar->Handle(), 40, 14);
    WAIT_UNTIL(!bar->Collapsed(), 3000);
    EXPECT_EQ(offsets, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 26}));
    EXPECT_EQ(bar->Height(), 116);
    EXPECT_EQ(below->Top(), 116);
}

TEST(TaskGroupRoll, SecondRequestJoinsTheRunAndCodeCanCollapse) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"One", "Two"});
    // A step of 60 exceeds the 26-pixel item height, so one resize takes the offset to 0; the
    // second request joins the running roll and adds no resize of its own.
    bar->SetRollStep(60);
    std::vector<int> offsets;
    bar->OnResize = [&](ui::TObject*) { offsets.push_back(bar->RollOffset()); };
    bar->SetCollapsed(true);
    bar->SetCollapsed(true);
    WAIT_UNTIL(bar->Collapsed() && !bar->Animating(), 2000);
    EXPECT_EQ(offsets, (std::vector<int>{0})) << "a step larger than the item height rolls at once";
    EXPECT_EQ(bar->Height(), 30);
    // A collapsed group: its items neither hover nor click.
    int clicks = 0;
    bar->Items().Items(0)->OnClick = [&](ui::TObject*) { ++clicks; };
    click(bar->Handle(), 60, itemY(0));
    EXPECT_EQ(clicks, 0);
}

TEST(TaskGroupRoll, ARunEndsWhenTheWindowIsMadeAgain) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"One", "Two"});
    int after = 0;
    bar->AfterCollapsedChange = [&](ui::TObject*, bool collapsing) { after += collapsing ? 1 : 100; };
    bar->SetCollapsed(true);
    ASSERT_TRUE(bar->Animating());
    // Recreating the window mid-run ends the run at its target: collapsed, not animating, height
    // 30, and AfterCollapsedChange fired once with true. Expanding afterwards still works, back to
    // 64 + 26 = 90.
    bar->RecreateWnd();
    EXPECT_TRUE(bar->Collapsed());
    EXPECT_FALSE(bar->Animating());
    EXPECT_EQ(bar->Height(), 30);
    EXPECT_EQ(after, 1);
    bar->SetCollapsed(false);
    WAIT_UNTIL(!bar->Collapsed(), 3000) << "the next run is not held up by the lost one";
    EXPECT_EQ(bar->Height(), 90);
}

TEST(TaskGroupRoll, GroupedSiblingsCollapseWhenOneExpands) {
    PaneForm f;
    TTaskGroup* a = f.addBar("  A", {"1"});
    TTaskGroup* b = f.addBar("  B", {"1"});
    for (TTaskGroup* bar : {a, b}) bar->SetRollStep(50);
    // Setting Grouped on an expanded group collapses it; among grouped siblings, expanding one
    // collapses the others, and the pause checks that b does not reopen.
    a->SetGrouped(true);
    WAIT_UNTIL(a->Collapsed(), 2000) << "grouping an expanded group collapses it";
    b->SetGrouped(true);
    WAIT_UNTIL(b->Collapsed(), 2000);
    a->SetCollapsed(false);
    WAIT_UNTIL(!a->Collapsed(), 2000);
    harness::pumpFor(100);
    EXPECT_TRUE(b->Collapsed());
    b->SetCollapsed(false);
    WAIT_UNTIL(!b->Collapsed() && a->Collapsed(), 2000);
}

TEST(TaskGroupItems, AutoCheckInAGroupIndexUnchecksTheOthers) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A", "B", "C"});
    for (int i = 0; i < 3; ++i) {
        // A and B share group index 1, so checking one by a click unchecks the other; C has index
        // 0 and is left alone. A second click on a checked auto-check item unchecks it.
        bar->Items().Items(i)->SetAutoCheck(true);
        bar->Items().Items(i)->SetGroupIndex(i < 2 ? 1 : 0);
    }
    auto checks = [&] {
        std::vector<bool> v;
        for (int i = 0; i < 3; ++i) v.push_back(bar->Items().Items(i)->Checked());
        return v;
    };
    bar->Items().Items(2)->SetChecked(true);
    click(bar->Handle(), 60, itemY(0));
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, true}));
    click(bar->Handle(), 60, itemY(1));
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, true}));
    click(bar->Handle(), 60, itemY(1));
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, true})) << "clicking a checked item unchecks it";
}

TEST(TaskGroupItems, NamesAreUniqueAndFoundExactly) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A", "B"});
    bar->Items().Items(0)->SetName("online");
    // A name already used by another item is refused and the item keeps an empty name; Find
    // compares exactly, so case counts. Deleting item 0 moves B to index 0.
    bar->Items().Items(1)->SetName("online");
    EXPECT_EQ(bar->Items().Items(1)->Name(), "") << "a name another item has is ignored";
    EXPECT_EQ(bar->Items().Find("online"), bar->Items().Items(0));
    EXPECT_EQ(bar->Items().Find("Online"), nullptr);
    bar->Items().Delete(0);
    EXPECT_EQ(bar->Items().Items(0)->Caption(), "B");
    EXPECT_EQ(bar->Height(), 64);
}

TEST(TaskGroupMouse, HoverFollowsVisiblePositionsAndSetsTheLinkCursor) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A", "B", "C"});
    bar->Items().Items(1)->SetEnabled(false);
    // HoverIndex follows the visible row even over a disabled item, which keeps the default
    // cursor; enabled items and the header show the hand.
    mouseMove(bar->Handle(), 60, itemY(0));
    EXPECT_EQ(bar->HoverIndex(), 0);
    EXPECT_EQ(bar->Cursor(), ui::crHandPoint);
    mouseMove(bar->Handle(), 60, itemY(1));
    EXPECT_EQ(bar->HoverIndex(), 1);
    EXPECT_EQ(bar->Cursor(), ui::crDefault) << "a disabled item is no link";
    mouseMove(bar->Handle(), 60, 12);
    EXPECT_EQ(bar->HitZone(), vorn::htHeader);
    EXPECT_EQ(bar->Cursor(), ui::crHandPoint);
}

TEST(TaskGroupKeys, AcceleratorsRollTheGroupOrClickAnItem) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  &Help", {"&Online", "Fo&rum", "&Disabled", "Plain && simple"});
    bar->Items().Items(2)->SetEnabled(false);
    bar->SetRollStep(50);
    std::vector<std::string> log;
    for (int i = 0; i < 4; ++i)
        bar->Items().Items(i)->OnClick = [&](ui::TObject* s) {
            log.push_back(static_cast<TTaskGroupItem*>(s)->Caption());
        };
    // The letter after '&' is the accelerator, and the handler sees the caption with its
    // ampersand; '&&' is a literal ampersand that marks nothing, and a disabled item is not
    // reached.
    EXPECT_TRUE(bar->DialogChar(L'r'));
    EXPECT_TRUE(bar->DialogChar(L'O'));
    EXPECT_FALSE(bar->DialogChar(L'd')) << "a disabled item can't be reached";
    EXPECT_FALSE(bar->DialogChar(L's')) << "&& is a plain ampersand";
    EXPECT_EQ(log, (std::vector<std::string>{"Fo&rum", "&Online"}));

    // Alt with the header's letter rolls the group up; after that the items' letters do nothing,
    // and a disabled group returns false for its own letter.
    SendMessageW(bar->Handle(), WM_SYSCHAR, L'h', 0);
    WAIT_UNTIL(bar->Collapsed(), 2000);
    EXPECT_FALSE(bar->DialogChar(L'o')) << "a collapsed group's items are out of reach";
    bar->SetEnabled(false);
    EXPECT_FALSE(bar->DialogChar(L'h')) << "a group that can't take the focus passes the key on";
}

TEST(TaskGroupHints, TheHoveredItemsHintOverItsRectangle) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A", "B"});
    bar->SetHint("group|long");
    bar->Items().Items(1)->SetHint("second item");
    // HintShowing gives the hovered item's hint and that item's rectangle; an item without a hint,
    // and the header, get the group hint's part before '|', with the header's rectangle ending at
    // 28. The group's Hint property is unchanged.
    auto hintAt = [&](int x, int y, RECT& rect) {
        mouseMove(bar->Handle(), x, y);
        ui::THintInfo info;
        info.HintControl = bar;
        info.CursorPos = {x, y};
        bar->HintShowing(info);
        rect = info.CursorRect;
        return info.HintStr;
    };
    RECT rect{};
    EXPECT_EQ(hintAt(60, itemY(1), rect), "second item");
    EXPECT_EQ(rect.top, bar->ItemRect(1).top);
    EXPECT_EQ(hintAt(60, itemY(0), rect), "group") << "an item without hint falls back to the group's";
    EXPECT_EQ(hintAt(60, 12, rect), "group");
    EXPECT_EQ(rect.bottom, 28) << "over the header: the header's rectangle";
    EXPECT_EQ(bar->Hint(), "group|long") << "the group's hint is back after leaving the items";
}

TEST(TaskGroupState, UpdateLockDefersTheHeightAndDrawStateFollowsMouseAndFocus) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G");
    // Between BeginUpdate and EndUpdate added items don't change the height; EndUpdate brings it
    // to 116.
    bar->BeginUpdate();
    for (const char* caption : {"A", "B", "C"}) bar->Items().Add()->SetCaption(caption);
    EXPECT_EQ(bar->Height(), 30) << "locked: the height waits";
    bar->EndUpdate();
    EXPECT_EQ(bar->Height(), 116);

    // y = 100 lies in item 2's row, 87..112; the press sets dsClicked and takes the focus, the
    // release clears dsClicked, and losing the focus clears dsFocused.
    harness::mouseDown(bar->Handle(), 60, 100);
    EXPECT_TRUE(bar->DrawState() & vorn::dsClicked);
    EXPECT_TRUE(bar->Focused()) << "a left press takes the focus";
    EXPECT_TRUE(bar->DrawState() & vorn::dsFocused);
    harness::mouseUp(bar->Handle(), 60, 100);
    EXPECT_FALSE(bar->DrawState() & vorn::dsClicked);
    SetFocus(f.form->Handle());
    harness::pumpFor(20);
    EXPECT_FALSE(bar->DrawState() & vorn::dsFocused);
}

TEST(TaskGroupItems, AssignCopiesTheItems) {
    PaneForm f;
    TTaskGroup* from = f.addBar("  From", {"A", "B", "C"});
    from->Items().Items(1)->SetVisible(false);
    from->Items().Items(2)->SetName("third");
    TTaskGroup* to = f.addBar("  To", {"old"});
    // SetItems replaces the single old item with copies of all three, keeping visibility and
    // names; two visible items give a 90-pixel group.
    to->SetItems(from->Items());
    ASSERT_EQ(to->Items().Count(), 3);
    EXPECT_EQ(to->Items().Items(0)->Caption(), "A");
    EXPECT_FALSE(to->Items().Items(1)->Visible());
    EXPECT_EQ(to->Items().Find("third"), to->Items().Items(2));
    EXPECT_EQ(to->VisibleItems().Count(), 2);
    EXPECT_EQ(to->Height(), 90);
}

TEST(TaskGroupFonts, FollowTheParentUntilSetThemselves) {
    PaneForm f;
    auto* bar = ui::Create<TTaskGroup>(f.form);
    bar->SetParent(f.form);
    // A new group's item and header fonts default to colour 0x00840000, the header bold. While
    // ParentFont holds, a change of the form's font brings its name into both fonts and its italic
    // into the item font, but the size stays 8, the colour becomes 0x00E75100 and the header stays
    // bold. Setting a font property directly ends the following.
    EXPECT_EQ(bar->Font().Color(), 0x00840000u) << "the group's own item font";
    EXPECT_EQ(bar->HeaderFont().Color(), 0x00840000u);
    EXPECT_TRUE(bar->HeaderFont().HasStyle(ui::fsBold));
    ASSERT_TRUE(bar->ParentFont());
    f.form->Font().SetName("Arial");
    f.form->Font().SetStyle(ui::fsItalic);
    f.form->Font().SetSize(14);
    EXPECT_EQ(bar->Font().Name(), "Arial");
    EXPECT_EQ(bar->Font().Size(), 8);
    EXPECT_EQ(bar->Font().Color(), 0x00E75100u);
    EXPECT_EQ(bar->Font().Style(), ui::fsItalic);
    EXPECT_EQ(bar->HeaderFont().Name(), "Arial");
    EXPECT_EQ(bar->HeaderFont().Style(), ui::fsBold);
    EXPECT_TRUE(bar->ParentFont()) << "following the parent keeps ParentFont";

    bar->Font().SetColor(kItemColor);
    EXPECT_FALSE(bar->ParentFont()) << "a font set directly stops the following";
    f.form->Font().SetName("Tahoma");
    EXPECT_EQ(bar->Font().Name(), "Arial");
    EXPECT_EQ(bar->Font().Color(), kItemColor);
}

TEST(TaskGroupClick, AHandlerThatClearsTheItemsEndsTheClickThere) {
    enum Clearer { canChange, itemClick };
    // Whether OnCanChange or OnItemClick rebuilds the items, the click ends there: neither the
    // freed item's handler nor the new item's runs, and the new item is not checked although item
    // 1 had AutoCheck.
    for (Clearer clearer : {canChange, itemClick}) {
        SCOPED_TRACE(clearer == canChange ? "OnCanChange" : "OnItemClick");
        PaneForm f;
        TTaskGroup* bar = f.addBar("  G", {"A", "B"});
        int oldItemClicks = 0, newItemClicks = 0;
        bar->Items().Items(1)->SetAutoCheck(true);
        bar->Items().Items(1)->OnClick = [&](ui::TObject*) { ++oldItemClicks; };
        auto rebuild = [&] {
            bar->Items().Clear();
            // The new item may well take the freed one's place in memory.
            TTaskGroupItem* fresh = bar->Items().Add();
            fresh->SetCaption("New");
            fresh->OnClick = [&](ui::TObject*) { ++newItemClicks; };
        };
        if (clearer == canChange)
            bar->OnCanChange = [&](ui::TObject*, TTaskGroupItem*, bool&) { rebuild(); };
        else
            bar->OnItemClick = [&](ui::TObject*, TTaskGroupItem*) { rebuild(); };
        click(bar->Handle(), 60, itemY(1));
        EXPECT_EQ(oldItemClicks, 0) << "the freed item's handler never runs";
        EXPECT_EQ(newItemClicks, 0);
        ASSERT_EQ(bar->Items().Count(), 1);
        EXPECT_FALSE(bar->Items().Items(0)->Checked());
    }
}

TEST(TaskGroupRoll, ANegativeItemHeightStillEndsTheRun) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A", "B"});
    // A negative item height is stored as 0; a roll over zero-height items must still finish both
    // ways and end at ComputedHeight.
    bar->SetItemHeight(-5);
    EXPECT_EQ(bar->ItemHeight(), 0);
    bar->SetCollapsed(true);
    WAIT_UNTIL(bar->Collapsed() && !bar->Animating(), 3000);
    bar->SetCollapsed(false);
    WAIT_UNTIL(!bar->Collapsed() && !bar->Animating(), 3000);
    EXPECT_EQ(bar->Height(), bar->ComputedHeight());
}

TEST(TaskGroupHeight, ACollapseBeforeTheGroupIsPlacedGivesTheRestingHeight) {
    PaneForm f;
    auto* bar = ui::Create<TTaskGroup>(f.form);
    bar->SetTopSpace(0);
    bar->SetItemHeight(26);
    for (const char* text : {"A", "B", "C"}) bar->Items().Add()->SetCaption(text);
    // A group with no parent yet takes a collapse or expand at once: 30 collapsed and 64 + 2 * 26
    // = 116 expanded, with no run in between.
    bar->SetCollapsed(true);
    EXPECT_TRUE(bar->Collapsed());
    EXPECT_EQ(bar->Height(), 30) << "collapsed at rest, not in the middle of a run";
    bar->SetCollapsed(false);
    EXPECT_EQ(bar->Height(), 116);
}

TEST(TaskGroupPaint, ChangingTheIconRepaintsTheHeader) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A"});
    harness::Pixels before = f.screenOf(bar);
    // A 16 x 16 icon of solid red.
    std::vector<uint8_t> colour(16 * 16 * 4), mask(16 * 16 / 8, 0);
    // 32-bit pixels are in blue, green, red, alpha order, so byte i + 2 is red; the mask bytes are
    // all zero.
    for (size_t i = 0; i < colour.size(); i += 4) colour[i + 2] = 255;
    HBITMAP colourBits = CreateBitmap(16, 16, 1, 32, colour.data());
    HBITMAP maskBits = CreateBitmap(16, 16, 1, 1, mask.data());
    ICONINFO info{TRUE, 0, 0, maskBits, colourBits};
    ui::TIcon icon;
    icon.SetHandle(CreateIconIndirect(&info));
    // CreateIconIndirect keeps its own copies of the bitmaps, so these can be deleted at once.
    DeleteObject(colourBits);
    DeleteObject(maskBits);
    EXPECT_EQ(countNear(before, {2, 0, 18, 16}, RGB(255, 0, 0)), 0);
    bar->SetIcon(icon);
    harness::Pixels after = f.screenOf(bar);
    // The icon area {2, 0, 18, 16} must show more than 100 red pixels right after SetIcon, with
    // nothing else forcing a repaint.
    EXPECT_GT(countNear(after, {2, 0, 18, 16}, RGB(255, 0, 0)), 100) << "the new icon is on screen at once";
}
