// What the task pane group paints, read back from the screen: the header's
// gradient, frame, rounded corners and separator, the body and its items,
// the hot item, the roll glyph, caption changes; and the drawing routines
// (dithered gradient, frames, glyphs) on bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/taskpane/task_pane_drawing.h"
#include "harness/input.h"
#include "harness/wait.h"
#include "task_group_fixture.h"
#include "ui/graphics/bitmap_pixels.h"

using namespace taskpane_test;
using graphics_test::pixelOf;
using harness::colourNear;
using vorn::TTaskGroup;

namespace {
// Turns a TColor into the COLORREF that screen pixels are compared with.
COLORREF rgb(ui::TColor c) { return ui::ColorToRGB(c); }
}  // namespace

// The header is the top 28 rows: a white frame, a gradient inside it, three cut pixels at each top
// corner, and a grey separator on row 28.
TEST(TaskGroupPaint, HeaderGradientFrameCornersAndSeparator) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  Quillmoor", {"One"});
    const harness::Pixels p = f.screenOf(bar);
    const int w = bar->Width();
    // Inside the frame the gradient runs from GradientFrom at the left to white at the right.
    EXPECT_TRUE(colourNear(p.at(3, 20), rgb(kGradientFrom), 4)) << std::hex << p.at(3, 20);
    // The last band may be frayed with the one before it.
    EXPECT_TRUE(colourNear(p.at(w - 3, 20), RGB(255, 255, 255), 8)) << std::hex << p.at(w - 3, 20);
    // Halfway across, the red channel must lie strictly between the start colour's and white's, so
    // the gradient really runs.
    const COLORREF middle = p.at(w / 2, 5);
    EXPECT_GT(GetRValue(middle), GetRValue(rgb(kGradientFrom)));
    EXPECT_LT(GetRValue(middle), 255);
    // White frame round the header; the outer corner pixels take the pane's colour.
    EXPECT_EQ(p.at(0, 10), RGB(255, 255, 255));
    EXPECT_EQ(p.at(40, 0), RGB(255, 255, 255));
    EXPECT_EQ(p.at(40, 27), RGB(255, 255, 255));
    // (1, 1) stays white frame, so the rounding cuts only these three pixels at each top corner.
    for (POINT c : {POINT{0, 0}, POINT{0, 1}, POINT{1, 0}, POINT{w - 1, 0}, POINT{w - 2, 0}, POINT{w - 1, 1}})
        EXPECT_EQ(p.at(c.x, c.y), rgb(kPaneColor)) << c.x << "," << c.y;
    EXPECT_EQ(p.at(1, 1), RGB(255, 255, 255));
    // The separator: grey on the first row below the header, from x = 1 to w - 2.
    EXPECT_EQ(p.at(1, 28), rgb(ui::clGray));
    EXPECT_EQ(p.at(w - 2, 28), rgb(ui::clGray));
    EXPECT_NE(p.at(w - 1, 28), rgb(ui::clGray));
}

TEST(TaskGroupPaint, SquareCornersWhenNotRounded) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G");
    bar->SetHeaderRounded(false);
    const harness::Pixels p = f.screenOf(bar);
    // With rounding off, the corner pixels belong to the white frame instead of showing the pane
    // colour.
    EXPECT_EQ(p.at(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(p.at(bar->Width() - 1, 0), RGB(255, 255, 255));
}

TEST(TaskGroupPaint, BodyItemsAndTheHotItem) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  Quillmoor", {"Wallpaper one", "Wallpaper two"});
    harness::Pixels p = f.screenOf(bar);
    const RECT item0 = bar->ItemRect(0);
    EXPECT_EQ(p.at(120, (item0.top + item0.bottom) / 2), rgb(kBodyColor)) << "item background";
    EXPECT_GT(countNear(p, item0, rgb(kItemColor), 40), 10) << "item text in the item colour";
    EXPECT_EQ(countNear(p, item0, rgb(ui::clMaroon), 30), 0);
    // Columns from the item's left edge, 3, up to 6 must hold no text ink, so the caption starts
    // at x = 7.
    const RECT ink = {item0.left, item0.top, 7, item0.bottom};
    EXPECT_EQ(countNear(p, ink, rgb(kItemColor), 40), 0) << "the text starts at x = 7";
    // The body's border: white outline, bottom row below it in the body colour.
    EXPECT_EQ(p.at(0, 60), RGB(255, 255, 255));
    EXPECT_EQ(p.at(bar->Width() - 1, 60), RGB(255, 255, 255));
    EXPECT_EQ(p.at(40, bar->Height() - 2), RGB(255, 255, 255));

    // The real cursor goes there too, or the window hears that the mouse left.
    POINT over{60, (item0.top + item0.bottom) / 2 + 1};
    ClientToScreen(bar->Handle(), &over);
    SetCursorPos(over.x, over.y);
    harness::pumpFor(50);
    harness::mouseMove(bar->Handle(), 60, (item0.top + item0.bottom) / 2 + 1);
    POINT origin{0, 0};
    ClientToScreen(bar->Handle(), &origin);
    // The hot repaint may lag behind the move, so the screen is captured again until more than 10
    // maroon pixels show or a second passes.
    harness::pumpUntil(
        [&] {
            p = harness::captureScreen({origin.x, origin.y, origin.x + bar->Width(), origin.y + bar->Height()});
            return countNear(p, item0, rgb(ui::clMaroon), 30) > 10;
        },
        1000);
    EXPECT_GT(countNear(p, item0, rgb(ui::clMaroon), 30), 10) << "the hot item turns maroon";
    // Underlined: a run of maroon pixels on one row.
    int longest = 0;
    for (int y = item0.top; y < item0.bottom; ++y) {
        int run = 0;
        for (int x = item0.left; x < item0.right; ++x) {
            run = colourNear(p.at(x, y), rgb(ui::clMaroon), 30) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_GT(longest, 30) << "the hot item is underlined";
    const RECT item1 = bar->ItemRect(1);
    EXPECT_EQ(countNear(p, item1, rgb(ui::clMaroon), 30), 0) << "only the hot item";
}

// The roll glyph shows only while the group is at least 115 pixels wide; 114 hides it.
TEST(TaskGroupPaint, RollGlyphOnlyOnWideGroupsAndCaptionRepaints) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"A"});
    const COLORREF glyph = rgb(vorn::kRollGlyphInk);
    const RECT roll = bar->RollButtonRect();
    EXPECT_GT(countNear(f.screenOf(bar), roll, glyph, 10), 10);
    bar->SetShowRollButton(false);
    EXPECT_EQ(countNear(f.screenOf(bar), roll, glyph, 10), 0);
    bar->SetShowRollButton(true);
    // Leaving alTop lets the width set next stand instead of being fitted to the form.
    bar->SetAlign(ui::alNone);
    bar->SetWidth(114);
    EXPECT_EQ(countNear(f.screenOf(bar), bar->RollButtonRect(), glyph, 10), 0) << "narrower than 115";

    // 0x00903B09 is the header font colour the fixture sets; an empty caption leaves none of it in
    // this area.
    const RECT captionArea{6, 2, 100, 26};
    bar->SetCaption("");
    const int blank = countNear(f.screenOf(bar), captionArea, rgb(0x00903B09), 40);
    bar->SetCaption("  Help me");
    const int written = countNear(f.screenOf(bar), captionArea, rgb(0x00903B09), 40);
    EXPECT_EQ(blank, 0);
    EXPECT_GT(written, 15) << "the new caption shows";
}

// Collapsed, the group is 30 high and a SetHeight is reset to that; row 29, the last one, shows no
// item text.
TEST(TaskGroupPaint, CollapsedGroupPaintsNoItems) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  G", {"Some item"});
    bar->SetAlign(ui::alNone);
    bar->SetCollapsed(true);
    WAIT_UNTIL(bar->Collapsed(), 3000);
    bar->SetHeight(80);  // undone: the height belongs to the items
    EXPECT_EQ(bar->Height(), 30);
    const harness::Pixels p = f.screenOf(bar);
    EXPECT_EQ(countNear(p, {0, 29, bar->Width(), 30}, rgb(kItemColor), 40), 0);
}

// Assign copies eight of the ten colours; BorderColor and BodyBorderColor keep their defaults,
// white and 0x00F7DFD6. Each copied colour differs from a's default and goes through its setter,
// firing OnChange once, so there are 8 changes.
TEST(TaskGroupColors, AssignCopiesAllButTheBorders) {
    vorn::TTaskGroupColors a, b;
    b.SetBorderColor(1);
    b.SetBodyBorderColor(2);
    b.SetBodyColor(3);
    b.SetGradientFrom(4);
    b.SetGradientTo(5);
    b.SetSeparatorColor(6);
    b.SetCheckedColor(7);
    b.SetFocusedColor(8);
    b.SetCheckedFrameColor(9);
    b.SetFocusedFrameColor(10);
    int changes = 0;
    a.OnChange = [&](ui::TObject*) { ++changes; };
    a.Assign(b);
    EXPECT_EQ(a.BorderColor(), ui::clWhite);
    EXPECT_EQ(a.BodyBorderColor(), 0x00F7DFD6u);
    EXPECT_EQ(a.BodyColor(), 3u);
    EXPECT_EQ(a.GradientFrom(), 4u);
    EXPECT_EQ(a.GradientTo(), 5u);
    EXPECT_EQ(a.SeparatorColor(), 6u);
    EXPECT_EQ(a.CheckedColor(), 7u);
    EXPECT_EQ(a.FocusedColor(), 8u);
    EXPECT_EQ(a.CheckedFrameColor(), 9u);
    EXPECT_EQ(a.FocusedFrameColor(), 10u);
    EXPECT_EQ(changes, 8) << "each colour through its setter";
    // Setting a value it already holds fires no OnChange.
    a.SetBodyColor(3);
    EXPECT_EQ(changes, 8) << "an equal value is no change";
}

TEST(DitheredGradient, BandsTilesAndDither) {
    ui::TBitmap bitmap;
    // Arguments are width, height, start, end, band count, direction, dither flag and target; a
    // zero width leaves the bitmap empty.
    vorn::BuildDitheredGradient(0, 10, 0, 0xFFFFFF, 32, vorn::ddLeft, true, bitmap);
    EXPECT_TRUE(bitmap.Empty()) << "no size, no bitmap";

    // 64 wide, 32 bands of 2 columns, no dither: band i is i * 255 / 31 rounded.
    vorn::BuildDitheredGradient(64, 40, 0x000000, 0xFFFFFF, 32, vorn::ddLeft, false, bitmap);
    ASSERT_EQ(bitmap.Width(), 64);
    for (int i : {0, 1, 15, 31}) {
        const uint8_t* row = bitmap.ScanLine(5);
        const int expected = static_cast<int>(std::lrint(i * 255.0 / 31));
        EXPECT_EQ(row[i * 2 * 3], expected) << "band " << i;
        EXPECT_EQ(row[(i * 2 + 1) * 3], expected) << "band " << i;
    }
    // Band 1 of 3 lies halfway: 127.5 rounds to the even 128, and 2.5 to the even 2.
    EXPECT_EQ(vorn::DitherBandColor(RGB(0, 0, 0), RGB(255, 0, 0), 3, 1), RGB(128, 0, 0)) << "127.5 to even";
    EXPECT_EQ(vorn::DitherBandColor(RGB(0, 0, 0), RGB(5, 0, 0), 3, 1), RGB(2, 0, 0)) << "2.5 to even";

    // Right: the start colour sits at the right end.
    vorn::BuildDitheredGradient(64, 4, 0x0000FF, 0xFF0000, 32, vorn::ddRight, false, bitmap);
    EXPECT_EQ(bitmap.ScanLine(0)[63 * 3 + 2], 255) << "red at the right";
    EXPECT_EQ(bitmap.ScanLine(0)[0], 255) << "blue at the left";

    // Dithered: only pixels of the band before are sprinkled in, and rows repeat every 16.
    vorn::BuildDitheredGradient(150, 40, 0x00F5965C, 0xFFFFFF, 32, vorn::ddLeft, true, bitmap);
    // The dither pattern is 16 rows tall, so every row from 16 on equals row y % 16.
    for (int y = 16; y < 40; ++y)
        EXPECT_TRUE(std::equal(bitmap.ScanLine(y), bitmap.ScanLine(y) + 150 * 3, bitmap.ScanLine(y % 16))) << y;
    int frayed = 0;
    for (int y = 0; y < 16; ++y)
        for (int i = 1; i < 32; ++i) {
            // x0 is the first column of band i; band 1 starts at 150 / 32 = 4.69, which MulDiv
            // rounds to 5.
            const int x0 = MulDiv(i, 150, 32);
            const uint8_t* px = bitmap.ScanLine(y) + x0 * 3;
            const COLORREF here = RGB(px[2], px[1], px[0]);
            const COLORREF band = vorn::DitherBandColor(0x00F5965C, 0xFFFFFF, 32, i);
            const COLORREF before = vorn::DitherBandColor(0x00F5965C, 0xFFFFFF, 32, i - 1);
            // A band's first column holds its own colour or the previous band's, never anything
            // else.
            EXPECT_TRUE(here == band || here == before);
            if (here == before) ++frayed;
        }
    EXPECT_GT(frayed, 0) << "band edges are frayed";
}

TEST(DitheredGradient, VerticalBandsTileAcross) {
    ui::TBitmap bitmap;
    // Vertical bands tile across every 16 columns: column x matches column x % 16 in red.
    vorn::BuildDitheredGradient(40, 64, 0x000000, 0x0000FF, 32, vorn::ddTop, true, bitmap);
    for (int y = 0; y < 64; ++y)
        for (int x = 16; x < 40; ++x) ASSERT_EQ(bitmap.ScanLine(y)[x * 3 + 2], bitmap.ScanLine(y)[(x % 16) * 3 + 2]);
    EXPECT_EQ(bitmap.ScanLine(0)[2], 0);
    // The bottom row belongs to band 31 (255) or shows dither from band 30: 30 * 255 / 31 = 246.8,
    // so 247.
    EXPECT_TRUE(bitmap.ScanLine(63)[2] == 255 || bitmap.ScanLine(63)[2] == 247) << "last band or its dither";
}

TEST(RollGlyphs, ChevronRowsAndPressedShift) {
    // Renders one row as '#' for ink and '.' for anything else, one character per column.
    auto inkColumns = [](ui::TBitmap& glyph, int row) {
        std::string cols;
        for (int x = 0; x < vorn::kRollGlyphSize; ++x) {
            const uint8_t* p = glyph.ScanLine(row) + x * 3;
            cols += (RGB(p[2], p[1], p[0]) == ui::ColorToRGB(vorn::kRollGlyphInk)) ? '#' : '.';
        }
        return cols;
    };
    ui::TBitmap& collapse = vorn::RollGlyph(vorn::rgCollapse, 0);
    EXPECT_EQ(inkColumns(collapse, 5), "........#.........");
    EXPECT_EQ(inkColumns(collapse, 8), ".....##...##......");
    EXPECT_EQ(inkColumns(collapse, 9), "........#.........");
    ui::TBitmap& expand = vorn::RollGlyph(vorn::rgExpand, 1);
    EXPECT_EQ(inkColumns(expand, 6), ".....##...##......");
    EXPECT_EQ(inkColumns(expand, 13), "........#.........");
    ui::TBitmap& pressed = vorn::RollGlyph(vorn::rgExpand, 2);
    // Variant 2 draws variant 1's ink shifted one pixel right and one down: row 13 column 8
    // becomes row 14 column 9.
    EXPECT_EQ(inkColumns(pressed, 14), ".........#........") << "one right, one down";
    EXPECT_TRUE(collapse.Transparent());
}

// DrawFrame3D draws the left column and top row in the first colour and the right column and
// bottom row in the second; for {2, 2, 12, 12} these are x = 2, y = 2, x = 11, y = 11. The top
// line stops at x = 10 and the right line starts at y = 3, so (11, 2) keeps the new bitmap's
// white.
TEST(ItemFrames, ThreeDAndRoundedOutlines) {
    ui::TBitmap bitmap(20, 20);
    ui::TCanvas& canvas = bitmap.Canvas();
    vorn::DrawFrame3D(canvas, {2, 2, 12, 12}, 0x0000FF, 0xFF0000);
    EXPECT_EQ(canvas.Pixels(2, 11), 0x0000FFu);
    EXPECT_EQ(canvas.Pixels(10, 2), 0x0000FFu);
    EXPECT_EQ(canvas.Pixels(11, 2), 0xFFFFFFu) << "neither line sets the top-right corner";
    EXPECT_EQ(canvas.Pixels(11, 3), 0xFF0000u);
    EXPECT_EQ(canvas.Pixels(11, 11), 0xFF0000u);
    EXPECT_EQ(canvas.Pixels(2, 2), 0x0000FFu);

    ui::TBitmap rounded(20, 20);
    rounded.Canvas().Brush().SetColor(0x00FF00);
    // Radius 3: the corner (0, 0) stays white, the top edge starts at x = 3, and the inside is
    // filled with the current brush.
    vorn::DrawRoundedFrame(rounded.Canvas(), {0, 0, 20, 20}, 0x0000FF, 3);
    EXPECT_EQ(rounded.Canvas().Pixels(0, 0), 0xFFFFFFu) << "corner cut off";
    EXPECT_EQ(rounded.Canvas().Pixels(3, 0), 0x0000FFu);
    EXPECT_EQ(rounded.Canvas().Pixels(10, 10), 0x00FF00u) << "filled with the brush";
}

// Over the header the caption turns the hot-track colour even with no roll button; clNone keeps
// the header font's colour.
TEST(TaskGroupPaint, HeaderCaptionTakesTheHotTrackColourUnderTheMouse) {
    PaneForm f;
    TTaskGroup* bar = f.addBar("  Other Wallpapers");
    bar->SetShowRollButton(false);
    const RECT caption{6, 2, bar->Width() - 28, 26};
    harness::Pixels p = f.screenOf(bar);
    EXPECT_EQ(countNear(p, caption, rgb(ui::clMaroon), 30), 0);
    EXPECT_GT(countNear(p, caption, rgb(0x00903B09), 40), 10);

    POINT over{40, 14};
    ClientToScreen(bar->Handle(), &over);
    SetCursorPos(over.x, over.y);
    harness::pumpFor(40);
    harness::mouseMove(bar->Handle(), 40, 14);
    p = f.screenOf(bar);
    EXPECT_GT(countNear(p, caption, rgb(ui::clMaroon), 30), 10) << "hot header caption, even without roll button";

    bar->SetHotTrackColor(ui::clNone);
    p = f.screenOf(bar);
    EXPECT_EQ(countNear(p, caption, rgb(ui::clMaroon), 30), 0) << "no colour leaves the header font's";
    EXPECT_GT(countNear(p, caption, rgb(0x00903B09), 40), 10);
}

TEST(RollGlyphs, AreTheProgramsBitmapResourcesLoadedByName) {
    struct Case {
        const char* name;
        vorn::TRollGlyph glyph;
        int variant;
    };
    const Case cases[] = {
        {"CustomTaskGroupCOLLAPSE0", vorn::rgCollapse, 0}, {"CustomTaskGroupCOLLAPSE1", vorn::rgCollapse, 1},
        {"CustomTaskGroupCOLLAPSE2", vorn::rgCollapse, 2}, {"CustomTaskGroupEXPAND0", vorn::rgExpand, 0},
        {"CustomTaskGroupEXPAND1", vorn::rgExpand, 1},     {"CustomTaskGroupEXPAND2", vorn::rgExpand, 2},
    };
    // Each roll glyph must equal, pixel for pixel, the 18-by-18 bitmap resource of that name;
    // magenta at (0, 0) marks the colour drawn transparent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TBitmap resource;
        // Loaded from the running module, so the test executable must carry these resources.
        resource.LoadFromResourceName(GetModuleHandleW(nullptr), c.name);
        ASSERT_EQ(resource.Width(), 18);
        ASSERT_EQ(resource.Height(), 18);
        EXPECT_EQ(pixelOf(resource, 0, 0), RGB(255, 0, 255)) << "the magenta drawn transparent";
        ui::TBitmap& used = vorn::RollGlyph(c.glyph, c.variant);
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) ASSERT_EQ(pixelOf(used, x, y), pixelOf(resource, x, y)) << x << "," << y;
    }
}
