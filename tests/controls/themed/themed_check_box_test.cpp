// TThemedCheckBox in a real window: clicks toggle and report, the program's
// changes don't; the fade levels follow hover and press; the painted box,
// mark, pressed face and caption match the colours and geometry.
#include "controls/themed/themed_check_box.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/themed/check_glyph.h"
#include "harness/input.h"
#include "harness/wait.h"
#include "ui/graphics/bitmap_pixels.h"
#include "ui/stdctrls/test_form.h"

using namespace vorn;
using graphics_test::pixelOf;
using stdctrls_test::TestForm;

namespace {

// Drives a TThemedCheckBox on a test form through real window messages and checks its state, the
// OnClick count, its fade levels and the pixels it paints. CheckBoxFixture creates a 16 x 14
// control at (4, 8) with its own colour and caption, counts OnClick calls, and pumps messages for
// a short while before each test. render paints the control into a fresh bitmap of its size, so
// every pixel read is in the control's own coordinates. waitForFade holds a test until FadeRunning
// is false, and normalFaceAt redraws the resting face gradient on its own as the expected value. A
// last test compares the loaded check glyph and the CHECK bitmap resource with a table.
struct CheckBoxFixture : ::testing::Test {
    TestForm f;
    TThemedCheckBox* box = nullptr;
    int clicks = 0;
    void SetUp() override {
        box = ui::Create<TThemedCheckBox>(f.form);
        box->SetParent(f.form);
        box->SetBounds(4, 8, 16, 14);
        // COLORREF keeps its bytes as 0x00BBGGRR, so this value reads back as RGB(0x0D, 0x53,
        // 0xC8) in the pixel checks below.
        box->SetColor(0x00C8530D);
        box->SetCaption("ThemedCheckBox1");
        box->OnClick = [this](ui::TObject* sender) {
            // Each reported click must come from the box itself; the count then tells how many
            // clicks the control saw.
            EXPECT_EQ(sender, box);
            ++clicks;
        };
        harness::pumpFor(20);
    }
    HWND window() { return box->Handle(); }
    // What the control paints, rendered into a bitmap of its size.
    std::unique_ptr<ui::TBitmap> render() {
        auto bitmap = std::make_unique<ui::TBitmap>(box->Width(), box->Height());
        box->PaintTo(bitmap->Canvas().Handle(), 0, 0);
        return bitmap;
    }
    // Tests that read OverLevel, ClickLevel or a faded face call this first, because the levels
    // keep moving after the input that started them.
    void waitForFade() { WAIT_UNTIL(!box->FadeRunning(), 3000); }
};

// The colour the box's normal face has at (x, y) of the box: the gradient
// from white to 0x00D1BEAF from the top-left corner over the 13 x 13 diagonal.
COLORREF normalFaceAt(int x, int y) {
    ui::TBitmap face(13, 13);
    // The bitmap is only as big as the box, so x and y here are relative to the box's top-left
    // corner and not to the control's.
    DrawGradient(face, {0, 0, 13, 13}, ui::clWhite, gtFromTopLeft, 0x00D1BEAF);
    return pixelOf(face, x, y);
}

}  // namespace

TEST_F(CheckBoxFixture, ClicksToggleAndReportWhileTheProgramsChangesDoNot) {
    EXPECT_FALSE(box->Checked());
    // (6, 6) lies inside the box, which spans columns 1 to 13 and starts at row 0.
    harness::click(window(), 6, 6);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 1);
    box->SetChecked(false);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 1) << "setting Checked is not a click";

    // The count goes from 1 to 3 because each press of the double click arrives as an ordinary
    // click.
    harness::doubleClick(window(), 6, 6);
    EXPECT_FALSE(box->Checked()) << "a double click toggles twice";
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(GetClassLongPtrW(window(), GCL_STYLE) & CS_DBLCLKS, 0u)
        << "the window asks for no double clicks, so a fast second click stays a click";

    // Neither key changes Checked or the click count, so the state stays unchecked after the
    // double click.
    harness::keyPress(window(), VK_SPACE);
    harness::keyPress(window(), VK_RETURN);
    EXPECT_FALSE(box->Checked()) << "keys don't toggle";
    EXPECT_EQ(clicks, 3);
}

TEST_F(CheckBoxFixture, PaintsTheBoxInItsColoursAndTheMarkInCheckColor) {
    // With a 14-pixel control and a 13-pixel box, integer division gives a top of 0.
    const RECT b = box->BoxRect();
    EXPECT_EQ(b.left, 1);
    EXPECT_EQ(b.top, 0) << "(14 - 13) / 4";
    auto plain = render();
    EXPECT_EQ(pixelOf(*plain, 0, 0), RGB(0x0D, 0x53, 0xC8)) << "left of the box: the control's colour";
    EXPECT_EQ(pixelOf(*plain, 14, 13), RGB(0x0D, 0x53, 0xC8)) << "beyond the box";
    EXPECT_EQ(pixelOf(*plain, b.left, b.top), RGB(0x80, 0x80, 0x80)) << "outline in BorderColor";
    // b.left + 12 is the box's rightmost column, the last of its 13, so this is the right edge of
    // the outline.
    EXPECT_EQ(pixelOf(*plain, b.left + 12, b.top + 6), RGB(0x80, 0x80, 0x80));
    // Inside the outline the resting face must match the gradient drawn on its own at the same
    // box-relative point.
    EXPECT_EQ(pixelOf(*plain, b.left + 5, b.top + 7), normalFaceAt(5, 7));

    box->SetChecked(true);
    auto checked = render();
    // Glyph row 1 has its mark in column 7; row 0 is background (see-through).
    EXPECT_EQ(pixelOf(*checked, b.left + 2 + 7, b.top + 2 + 1), RGB(0, 0x80, 0));
    // Glyph (3, 6) is also part of the mark in the table of the CheckGlyph test below.
    EXPECT_EQ(pixelOf(*checked, b.left + 2 + 3, b.top + 2 + 6), RGB(0, 0x80, 0));
    EXPECT_EQ(pixelOf(*checked, b.left + 2, b.top + 2), normalFaceAt(2, 2)) << "the glyph's background is keyed out";

    box->SetCheckColor(ui::clRed);
    // Box pixel (9, 3) is glyph (7, 1) again, now in the new CheckColor.
    EXPECT_EQ(pixelOf(*render(), b.left + 9, b.top + 3), RGB(255, 0, 0));
    box->SetEnabled(false);
    EXPECT_EQ(pixelOf(*render(), b.left + 9, b.top + 3), RGB(0x80, 0x80, 0x80)) << "disabled: a grey mark";
}

TEST_F(CheckBoxFixture, ColourChangesRenderTheFacesAgain) {
    // With both ends of the resting face set to red the face is flat, so any inside pixel such as
    // (6, 6) must be red; (1, 0) is the outline's top-left corner.
    box->Colors().SetDefaultFrom(ui::clRed);
    box->Colors().SetDefaultTo(ui::clRed);
    box->Colors().SetBorderColor(ui::clBlue);
    auto painted = render();
    EXPECT_EQ(pixelOf(*painted, 6, 6), RGB(255, 0, 0));
    EXPECT_EQ(pixelOf(*painted, 1, 0), RGB(0, 0, 255));
}

TEST_F(CheckBoxFixture, HoverAndPressFadeInAndLeavingFadesEverythingOut) {
    // The hover and pressed faces are made flat, so a single pixel shows which face is blended in
    // fully.
    box->Colors().SetOverFrom(ui::clYellow);
    box->Colors().SetOverTo(ui::clYellow);
    box->Colors().SetClickedFrom(ui::clLime);
    box->Colors().SetClickedTo(ui::clLime);

    harness::mouseMove(window(), 6, 6);
    EXPECT_TRUE(box->Over());
    waitForFade();
    EXPECT_EQ(box->OverLevel(), 100);
    EXPECT_EQ(box->ClickLevel(), 0);
    EXPECT_EQ(pixelOf(*render(), 4, 4), RGB(255, 255, 0)) << "the hover face shows in full";

    harness::mouseDown(window(), 6, 6);
    EXPECT_TRUE(box->Down());
    waitForFade();
    EXPECT_EQ(box->ClickLevel(), 100);
    auto pressed = render();
    // The box starts at (1, 0), so (3, 2) is two pixels in from its corner, inside the ring.
    EXPECT_EQ(pixelOf(*pressed, 1 + 2, 2), RGB(0, 255, 0)) << "pressed face inside a 2-pixel border";
    // (2, 1) is one pixel inside the outline, in the ring that keeps the hover face.
    EXPECT_EQ(pixelOf(*pressed, 1 + 1, 1), RGB(255, 255, 0)) << "the border ring keeps the hover face";
    box->SetGradientBorder(false);
    EXPECT_EQ(pixelOf(*render(), 1 + 1, 1), RGB(0, 255, 0)) << "without the gradient border it reaches one further";

    // Leaving with the button held clears both flags and fades out.
    SendMessageW(window(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(box->Over());
    EXPECT_FALSE(box->Down());
    waitForFade();
    EXPECT_EQ(box->OverLevel(), 0);
    EXPECT_EQ(box->ClickLevel(), 0);
    // (6, 7) in the control is (5, 7) in the box, because the box starts at x = 1.
    EXPECT_EQ(pixelOf(*render(), 6, 7), normalFaceAt(5, 7));
}

TEST_F(CheckBoxFixture, LeavingInTheMiddleOfAFadeInReversesFromThatLevel) {
    // fsSlow uses the longest interval, 40 ms, so the fade can be caught partway through.
    box->SetFadeSpeed(fsSlow);
    harness::mouseMove(window(), 6, 6);
    WAIT_UNTIL(box->OverLevel() >= 30, 3000);
    SendMessageW(window(), WM_MOUSELEAVE, 0, 0);
    const int reached = box->OverLevel();
    EXPECT_LT(reached, 100);
    // 45 ms is longer than the 40 ms fsSlow interval, so the level has had time to move.
    harness::pumpFor(45);
    EXPECT_LT(box->OverLevel(), reached) << "fading out from where it was";
    waitForFade();
    EXPECT_EQ(box->OverLevel(), 0);
}

TEST_F(CheckBoxFixture, CaptionBesideTheBoxOnlyWhenThereIsRoomAndEngravedWhenDisabled) {
    box->SetColor(ui::clWhite);
    box->Font().SetColor(ui::clRed);
    box->Colors().SetTextShadow(ui::clBlue);
    // Counting starts at x = 19, right of the box that ends at x = 13, so outline and face pixels
    // never count as caption pixels.
    auto countIn = [](ui::TBitmap& bitmap, COLORREF colour) {
        return graphics_test::countColour(bitmap, {19, 0, bitmap.Width(), bitmap.Height()}, colour);
    };
    auto narrow = render();
    EXPECT_EQ(countIn(*narrow, RGB(255, 0, 0)) + countIn(*narrow, RGB(0, 0, 255)), 0)
        << "16 pixels leave no room for the caption";

    // A 130 x 17 control leaves room for the caption right of the box.
    box->SetBounds(4, 8, 130, 17);
    auto wide = render();
    EXPECT_GT(countIn(*wide, RGB(255, 0, 0)), 10) << "the caption in the font colour";
    EXPECT_GT(countIn(*wide, RGB(0, 0, 255)), 5) << "its shadow";
    box->SetTextShadow(false);
    EXPECT_EQ(countIn(*render(), RGB(0, 0, 255)), 0) << "no shadow when TextShadow is off";

    box->SetEnabled(false);
    auto disabled = render();
    EXPECT_EQ(countIn(*disabled, RGB(255, 0, 0)), 0) << "never the font colour when disabled";
    // When disabled, the caption uses the system button shadow and highlight colours, the engraved
    // look.
    EXPECT_GT(countIn(*disabled, GetSysColor(COLOR_BTNSHADOW)), 10);
    EXPECT_GT(countIn(*disabled, GetSysColor(COLOR_BTNHIGHLIGHT)), 5);
}

TEST_F(CheckBoxFixture, BorderLinesOnlyOnTheChosenEdges) {
    box->SetBounds(4, 8, 60, 17);
    box->SetShowCaption(false);
    box->SetBorderLinesColor(ui::clRed);
    box->SetBorderLines(blTop | blRight);
    auto lines = render();
    // (30, 0) is on the top edge and (59, 10) is in the last column of the 60-pixel-wide control.
    EXPECT_EQ(pixelOf(*lines, 30, 0), RGB(255, 0, 0));
    EXPECT_EQ(pixelOf(*lines, 59, 10), RGB(255, 0, 0));
    // (30, 16) is the bottom row of 17 and (0, 10) the left column, the two edges left out of the
    // mask.
    EXPECT_NE(pixelOf(*lines, 30, 16), RGB(255, 0, 0)) << "no bottom line";
    EXPECT_NE(pixelOf(*lines, 0, 10), RGB(255, 0, 0)) << "no left line";
}

TEST_F(CheckBoxFixture, AssigningAColourSetShowsItsColours) {
    TThemedControlColors red;
    red.SetDefaultFrom(ui::clRed);
    red.SetDefaultTo(ui::clRed);
    // Assigning a whole set must make the next render use its colours, the same as setting them
    // one at a time.
    box->Colors().Assign(red);
    EXPECT_EQ(pixelOf(*render(), 6, 6), RGB(255, 0, 0));
}

TEST(CheckGlyph, IsTheBitmapResourceCheckWithTheMarkOfItsTable) {
    ui::TBitmap byName;
    byName.LoadFromResourceName(GetModuleHandleW(nullptr), "CHECK");
    ui::TBitmap glyph;
    LoadCheckGlyph(glyph);
    // '#' marks black pixels of the mark; '.' marks RGB(255, 0, 255), the background that the
    // painted box keys out.
    const char* rows[8] = {"........", ".......#", "......##", ".#...###",
                           ".##.###.", ".#####..", "..###...", "...#...."};
    ASSERT_EQ(glyph.Width(), 8);
    ASSERT_EQ(glyph.Height(), 8);
    // Each of the 64 pixels is checked in both bitmaps, so LoadCheckGlyph and the CHECK resource
    // must agree pixel for pixel.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const COLORREF expected = rows[y][x] == '#' ? RGB(0, 0, 0) : RGB(255, 0, 255);
            EXPECT_EQ(pixelOf(glyph, x, y), expected) << x << "," << y;
            EXPECT_EQ(pixelOf(byName, x, y), expected) << x << "," << y;
        }
}
