// The task pane group's optional looks: item images from the item's or the
// group's list, replacement roll glyphs, painting handed to events, the
// caption of an untitled item, and double clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/input.h"
#include "harness/wait.h"
#include "task_group_fixture.h"
#include "ui/graphics/image_list.h"

using namespace taskpane_test;
using vorn::TTaskGroup;

namespace {

// An image list of `count` square images, image i filled with colours[i].
ui::TImageList* solidImages(ui::TComponent* owner, int size, const std::vector<COLORREF>& colours) {
    // Each colour becomes one size-by-size bitmap filled solid and appended in order, so image i
    // of the list has colours[i]; the list's size is set before the first Add so every bitmap
    // matches it.
    auto* list = ui::Create<ui::TImageList>(owner);
    list->SetSize(size, size);
    for (COLORREF colour : colours) {
        ui::TBitmap bitmap(size, size);
        bitmap.Canvas().Brush().SetColor(colour);
        bitmap.Canvas().FillRect({0, 0, size, size});
        list->Add(&bitmap, nullptr);
    }
    return list;
}

}  // namespace

// Item 0 has no list of its own and takes image 1, green, from the group's list; item 1 shows blue
// although the group's image 0 is red, so an item's own list is used before the group's.
TEST(TaskGroupImages, ItemImageFromItsOwnListOrTheGroupsAndTheTextMovesRight) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"First", "Second"});
    auto* groupImages = solidImages(f.form, 16, {RGB(255, 0, 0), RGB(0, 200, 0)});
    auto* ownImages = solidImages(f.form, 16, {RGB(0, 0, 255)});
    bar->SetImageList(groupImages);
    bar->Items().Items(0)->SetImageIndex(1);
    bar->Items().Items(1)->SetImageList(ownImages);
    bar->Items().Items(1)->SetImageIndex(0);

    harness::Pixels p = f.screenOf(bar);
    const RECT item0 = bar->ItemRect(0);
    const RECT item1 = bar->ItemRect(1);
    // At (left + 1, top + (26 - 16) / 2), 16 x 16.
    EXPECT_EQ(p.at(item0.left + 1, item0.top + 5), RGB(0, 200, 0));
    // The image spans columns left + 1 to left + 16 and rows top + 5 to top + 20, so this is its
    // bottom-right pixel.
    EXPECT_EQ(p.at(item0.left + 16, item0.top + 20), RGB(0, 200, 0));
    // The middle of item 1's image, which comes from its own single-image blue list.
    EXPECT_EQ(p.at(item1.left + 8, item1.top + 12), RGB(0, 0, 255));
    int textLeft = -1;
    // Scans columns from the first one right of the image; the first column with any pixel near
    // the item colour is the text's left edge, and the outer condition stops the scan there.
    for (int x = item0.left + 17; x < item0.right && textLeft < 0; ++x)
        for (int y = item0.top; y < item0.bottom; ++y)
            if (harness::colourNear(p.at(x, y), ui::ColorToRGB(kItemColor), 40)) textLeft = x;
    // With a 16-pixel image the text must start at left + 20, left + 21 or left + 22.
    EXPECT_GE(textLeft, item0.left + 16 + 4) << "the text starts after the image width + 4";
    EXPECT_LT(textLeft, item0.left + 16 + 4 + 3);
    EXPECT_GT(countNear(p, item0, ui::ColorToRGB(kItemColor), 40), 10);

    // Deleting a list clears the item's pointer to it; the group's list then goes the same way,
    // and a repaint shows none of its green.
    delete ownImages;
    EXPECT_EQ(bar->Items().Items(1)->ImageList(), nullptr) << "a destroyed list is forgotten";
    delete groupImages;
    EXPECT_EQ(bar->ImageList(), nullptr);
    p = f.screenOf(bar);
    EXPECT_EQ(countNear(p, item0, RGB(0, 200, 0)), 0);
}

// Six images that differ only in red, so the one pixel read back tells which state's image is
// drawn.
TEST(TaskGroupImages, RollImagesReplaceTheGlyphsByState) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A"});
    // 0 expand, 1 collapse, 2 expand hot, 3 collapse hot, 4 expand pressed, 5 collapse pressed.
    const std::vector<COLORREF> colours = {RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0),
                                           RGB(40, 0, 0), RGB(50, 0, 0), RGB(60, 0, 0)};
    bar->SetRollImages(solidImages(f.form, 12, colours));
    const RECT roll = bar->RollButtonRect();
    // The roll button takes the image's 12-pixel width and sits centred in the 28-pixel header, at
    // top (28 - 12) / 2 = 8.
    EXPECT_EQ(roll.right - roll.left, 12);
    EXPECT_EQ(roll.top, (28 - 12) / 2);
    auto glyphColour = [&] {
        const harness::Pixels p = f.screenOf(bar);
        // Reads the middle of the 12-by-12 image, at (6, 6) inside the button.
        return p.at(roll.left + 6, roll.top + 6);
    };
    // A new group is expanded, so its button offers collapse: image 1.
    EXPECT_EQ(glyphColour(), RGB(20, 0, 0)) << "expanded: collapse normal";

    // Both the real cursor and a synthetic move put the mouse on the button, as the paint test
    // does for the hot item.
    POINT over{roll.left + 6, roll.top + 6};
    ClientToScreen(bar->Handle(), &over);
    SetCursorPos(over.x, over.y);
    harness::pumpFor(40);
    harness::mouseMove(bar->Handle(), roll.left + 6, roll.top + 6);
    EXPECT_EQ(glyphColour(), RGB(40, 0, 0)) << "hot";
    harness::mouseDown(bar->Handle(), roll.left + 6, roll.top + 6);
    // Pressed while expanded shows image 5, the pressed collapse image.
    EXPECT_EQ(glyphColour(), RGB(60, 0, 0)) << "pressed";
    harness::mouseUp(bar->Handle(), roll.left + 6, roll.top + 6);
    // The group rolls up in steps after the release, so Collapsed is awaited rather than read at
    // once.
    WAIT_UNTIL(bar->Collapsed(), 3000);
    // Moving off the button into the body drops the hot state, leaving the normal expand image 0.
    harness::mouseMove(bar->Handle(), 20, 40);
    EXPECT_EQ(glyphColour(), RGB(10, 0, 0)) << "collapsed: expand normal";
}

// With owner drawing on, the group paints through its events in order: background, header with its
// 0..28 rectangle, then each item; the checked item B gets dsClicked in its state.
TEST(TaskGroupOwnerDraw, EventsPaintInsteadAndGetTheItemState) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A", "B"});
    bar->Items().Items(1)->SetChecked(true);
    std::vector<std::string> log;
    // 0x0000FF here is a TColor, read back from the screen as RGB(255, 0, 0).
    bar->OnDrawBackground = [&](ui::TObject* sender, ui::TCanvas& canvas, RECT& rect) {
        log.push_back(sender == bar ? "background" : "?");
        canvas.Brush().SetColor(0x0000FF);
        canvas.FillRect(rect);
    };
    bar->OnDrawHeader = [&](ui::TObject*, ui::TCanvas& canvas, RECT& rect) {
        log.push_back("header " + std::to_string(rect.top) + ".." + std::to_string(rect.bottom));
        canvas.Brush().SetColor(0x00FF00);
        canvas.FillRect(rect);
    };
    // Paints nothing, so the item rectangles keep the red background; (60, 70) lies in item 1,
    // whose rectangle spans rows 60..86.
    bar->OnDrawItem = [&](ui::TObject*, ui::TCanvas&, const RECT&, vorn::TTaskDrawState state,
                          vorn::TTaskGroupItem* item, ui::TBitmap&) {
        log.push_back(item->Caption() + ((state & vorn::dsClicked) ? " checked" : ""));
    };
    bar->SetOwnerDraw(true);
    const harness::Pixels p = f.screenOf(bar);
    // A repaint may add more entries, so only the first four are compared.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"background", "header 0..28", "A", "B checked"}));
    EXPECT_EQ(p.at(60, 70), RGB(255, 0, 0)) << "the body as the event painted it";
    EXPECT_EQ(p.at(120, 3), RGB(0, 255, 0)) << "the header as the event painted it";
}

// An empty caption is drawn as the text (untitled 2); a caption of one space is not empty, so item
// 2 then shows nothing in the item colour.
TEST(TaskGroupItems, UntitledItemShowsItsIndex) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"", "B", ""});
    const harness::Pixels named = f.screenOf(bar);
    const RECT item2 = bar->ItemRect(2);
    EXPECT_GT(countNear(named, item2, ui::ColorToRGB(kItemColor), 40), 10) << "(untitled 2) is drawn";
    bar->Items().Items(2)->SetCaption(" ");
    EXPECT_EQ(countNear(f.screenOf(bar), item2, ui::ColorToRGB(kItemColor), 40), 0);
}

// y = 48 is the middle of item 0's row; the item's handler runs first, then the group's
// OnDblClick.
TEST(TaskGroupClick, DoubleClickReachesTheItemThenTheGroup) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A"});
    std::vector<std::string> log;
    bar->Items().Items(0)->OnDblClick = [&](ui::TObject* s) {
        log.push_back(static_cast<vorn::TTaskGroupItem*>(s)->Caption());
    };
    bar->OnDblClick = [&](ui::TObject*) { log.push_back("group"); };
    harness::doubleClick(bar->Handle(), 50, 48);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "group"}));
}

TEST(TaskGroupItemFrame, HotAndCheckedItemsGetTheirFillAndFrame) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"Hot one", "Checked one"});
    bar->SetShowItemFrame(true);
    // TColor values keep blue in the high byte, so 0x00FFFF00 reads back as RGB(0, 255, 255) and
    // 0x000000FF as RGB(255, 0, 0).
    bar->Colors().SetFocusedColor(0x00FFFF00);
    bar->Colors().SetFocusedFrameColor(0x000000FF);
    bar->Colors().SetCheckedColor(0x0000FF00);
    bar->Colors().SetCheckedFrameColor(0x00FF0000);
    bar->Items().Items(1)->SetChecked(true);
    const RECT hot = bar->ItemRect(0);
    const RECT checked = bar->ItemRect(1);

    POINT over{60, hot.top + 13};
    ClientToScreen(bar->Handle(), &over);
    SetCursorPos(over.x, over.y);
    harness::pumpFor(40);
    harness::mouseMove(bar->Handle(), 60, hot.top + 13);
    harness::Pixels p = f.screenOf(bar);
    // The fill is read near the right end, away from the text; the frame lies on the item
    // rectangle's outermost columns and bottom row.
    EXPECT_EQ(p.at(hot.right - 10, hot.top + 13), RGB(0, 255, 255)) << "hot fill";
    EXPECT_EQ(p.at(hot.left, hot.top + 13), RGB(255, 0, 0)) << "hot frame, left";
    EXPECT_EQ(p.at(hot.right - 1, hot.top + 13), RGB(255, 0, 0)) << "hot frame, right";
    EXPECT_EQ(p.at(checked.right - 10, checked.top + 13), RGB(0, 255, 0)) << "checked fill";
    EXPECT_EQ(p.at(checked.left + 20, checked.bottom - 1), RGB(0, 0, 255)) << "checked frame, bottom";

    // A radius of 4 cuts the top-left corner back to the body colour, while the frame's top edge
    // is present four pixels in and the fill is unchanged.
    bar->SetRoundedItemFrame(4);
    p = f.screenOf(bar);
    EXPECT_EQ(p.at(checked.left, checked.top), ui::ColorToRGB(kBodyColor)) << "the corner is cut";
    EXPECT_EQ(p.at(checked.left + 4, checked.top), RGB(0, 0, 255));
    EXPECT_EQ(p.at(checked.right - 10, checked.top + 13), RGB(0, 255, 0));
}

// One list is shared by three items and the group; item 0 is deleted and the group lets go before
// the list is destroyed, and both remaining items must find their pointer cleared.
TEST(TaskGroupImages, SharedListsAreForgottenByEveryUserWhenDestroyed) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A", "B", "C"});
    auto* shared = solidImages(f.form, 16, {RGB(255, 0, 0)});
    for (int i = 0; i < 3; ++i) bar->Items().Items(i)->SetImageList(shared);
    bar->SetImageList(shared);
    bar->Items().Delete(0);
    bar->SetImageList(nullptr);
    delete shared;
    EXPECT_EQ(bar->Items().Items(0)->ImageList(), nullptr);
    EXPECT_EQ(bar->Items().Items(1)->ImageList(), nullptr);
    // Painting after the list is gone must complete; nothing further is asserted.
    bar->Repaint();
    harness::pumpFor(20);
}

// Item 1 has no image index, yet its text starts in the same column as item 0's, so the image's
// space stays reserved in a group with a list.
TEST(TaskGroupImages, AnItemWithoutAPictureOfItsOwnKeepsItsTextInLine) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"Same", "Same"});
    bar->SetImageList(solidImages(f.form, 16, {RGB(255, 0, 0)}));
    bar->Items().Items(0)->SetImageIndex(0);
    bar->Items().Items(1)->SetImageIndex(-1);
    const harness::Pixels p = f.screenOf(bar);
    auto textLeft = [&](int index) {
        const RECT item = bar->ItemRect(index);
        // Starts just past where a 16-pixel image ends.
        for (int x = item.left + 17; x < item.right; ++x)
            for (int y = item.top; y < item.bottom; ++y)
                if (harness::colourNear(p.at(x, y), ui::ColorToRGB(kItemColor), 40)) return x;
        return -1;
    };
    ASSERT_GT(textLeft(0), 0);
    EXPECT_EQ(textLeft(1), textLeft(0));
}
