// TStaticText: the text placed by alignment, layout and margins, the
// border, automatic size, and the owner-drawn window painting it on screen.
#include "controls/decor/static_text.h"

#include <gtest/gtest.h>

#include <memory>

#include "harness/pump.h"
#include "ui/graphics/bitmap_pixels.h"
#include "ui/graphics/canvas.h"
#include "ui/stdctrls/test_form.h"

using namespace vorn;
using stdctrls_test::TestForm;

namespace {

struct StaticTextFixture : ::testing::Test {
    TestForm f;
    TStaticText* text = nullptr;
    void SetUp() override {
        text = ui::Create<TStaticText>(f.form);
        text->SetParent(f.form);
        text->SetBounds(10, 10, 200, 60);
        text->SetColor(ui::clWhite);
        text->Font().SetName("Arial");
        text->Font().SetHeight(-13);
        text->Font().SetColor(ui::clBlack);
        text->SetCaption("Quillmoor");
    }
    // The box of the text's ink in the control's painting.
    RECT ink() {
        ui::TBitmap bitmap(text->Width(), text->Height());
        // Only the text is painted, on a bitmap of the control's size, so the ink box is in the
        // control's own coordinates.
        text->PaintText(bitmap.Canvas().Handle());
        harness::Pixels pixels;
        pixels.width = bitmap.Width();
        pixels.height = bitmap.Height();
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) {
                const COLORREF c = graphics_test::pixelOf(bitmap, x, y);
                // Each pixel is packed as 0x00RRGGBB, the reverse of COLORREF's byte order.
                pixels.rows.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
            }
        // The search skips a 2-pixel border, so a frame drawn at the edge is not taken for text.
        return stdctrls_test::inkBox(pixels, {2, 2, pixels.width - 2, pixels.height - 2}, RGB(255, 255, 255), 60);
    }
};

}  // namespace

TEST_F(StaticTextFixture, AlignmentLayoutAndMarginsPlaceTheText) {
    text->SetTextMargins({7, 5});
    const RECT topLeft = ink();
    // A margin of 7 puts the ink at 7 or slightly later, since a glyph may start a pixel or two
    // inside its cell.
    EXPECT_GE(topLeft.left, 7);
    EXPECT_LE(topLeft.left, 9);
    EXPECT_GE(topLeft.top, 5);
    EXPECT_LE(topLeft.top, 10);

    text->SetAlignment(ui::taRightJustify);
    text->SetLayout(ui::tlBottom);
    const RECT bottomRight = ink();
    // The right margin of 7 puts the ink's right edge within 3 pixels of 193.
    EXPECT_LE(bottomRight.right, 200 - 7);
    EXPECT_GE(bottomRight.right, 200 - 7 - 3);
    EXPECT_LE(bottomRight.bottom, 60 - 5);
    EXPECT_GE(bottomRight.bottom, 60 - 5 - 6);

    text->SetAlignment(ui::taCenter);
    text->SetLayout(ui::tlCenter);
    const RECT centre = ink();
    // The centres of the ink box must lie near the middle of the 200 x 60 control.
    EXPECT_NEAR((centre.left + centre.right) / 2, 100, 3);
    EXPECT_NEAR((centre.top + centre.bottom) / 2, 30, 4);
}

TEST_F(StaticTextFixture, FlagsFollowTheProperties) {
    // DT_LEFT and DT_TOP are both zero, so left, top, default text has only DT_EXPANDTABS.
    EXPECT_EQ(text->TextFlags(), static_cast<UINT>(DT_EXPANDTABS));
    text->SetShowAccelChar(false);
    text->SetWordWrap(true);
    text->SetAlignment(ui::taRightJustify);
    text->SetLayout(ui::tlCenter);
    EXPECT_EQ(text->TextFlags(), static_cast<UINT>(DT_EXPANDTABS | DT_NOPREFIX | DT_WORDBREAK | DT_RIGHT | DT_VCENTER));
}

TEST_F(StaticTextFixture, AutoSizeFitsTheTextAndTheWindowPaintsItself) {
    text->SetAutoSize(true);
    ui::TBitmap probe(1, 1);
    probe.Canvas().Font().Assign(text->Font());
    const SIZE extent = probe.Canvas().TextExtent("Quillmoor");
    EXPECT_EQ(text->Width(), extent.cx);
    EXPECT_EQ(text->Height(), extent.cy);

    text->SetAutoSize(false);
    text->SetBounds(10, 10, 200, 60);
    text->SetColor(ui::clYellow);
    harness::Pixels screen = f.screenOf(text->Handle());
    // The point (150, 50) is far from the text, so it shows only the fill colour.
    EXPECT_EQ(screen.at(150, 50), RGB(255, 255, 0)) << "the owner-drawn window fills itself";
    // Dark pixels in the top-left quarter show that the default left, top text was drawn on
    // screen.
    EXPECT_GT(stdctrls_test::countColour(screen, {0, 0, 100, 30}, RGB(0, 0, 0), 60), 20) << "and draws its text";
}

TEST_F(StaticTextFixture, RightToLeftReadingSwapsLeftAndRight) {
    text->SetTextMargins({7, 5});
    text->SetRightToLeftReading(true);
    EXPECT_TRUE(text->TextFlags() & DT_RTLREADING);
    // Under right-to-left reading, left alignment is drawn with DT_RIGHT.
    EXPECT_TRUE(text->TextFlags() & DT_RIGHT) << "left alignment reads from the right";
    const RECT fromRight = ink();
    EXPECT_LE(fromRight.right, 200 - 7);
    EXPECT_GE(fromRight.right, 200 - 7 - 3);
    text->SetAlignment(ui::taRightJustify);
    // Right alignment under right-to-left reading clears DT_RIGHT, so the text starts at the left
    // margin.
    EXPECT_FALSE(text->TextFlags() & DT_RIGHT);
    const RECT fromLeft = ink();
    EXPECT_GE(fromLeft.left, 7);
    EXPECT_LE(fromLeft.left, 9);
}

TEST_F(StaticTextFixture, ItsAcceleratorFocusesTheFocusControlWhereverTheFocusIs) {
    auto* target = ui::Create<ui::TCustomControl>(f.form);
    target->SetParent(f.form);
    target->SetBounds(10, 100, 50, 20);
    target->SetTabStop(true);
    auto* elsewhere = ui::Create<ui::TCustomControl>(f.form);
    elsewhere->SetParent(f.form);
    elsewhere->SetBounds(100, 100, 50, 20);
    elsewhere->SetTabStop(true);
    text->SetCaption("&Name");
    text->SetFocusControl(target);
    f.form->Show();
    harness::pumpFor(20);
    elsewhere->SetFocus();
    // WM_SYSCHAR 'n' is sent to a different control. The text's accelerator must still move the
    // focus to its FocusControl.
    SendMessageW(elsewhere->Handle(), WM_SYSCHAR, L'n', 0);
    EXPECT_EQ(GetFocus(), target->Handle()) << "Alt+N";

    elsewhere->SetFocus();
    text->SetShowAccelChar(false);
    SendMessageW(elsewhere->Handle(), WM_SYSCHAR, L'n', 0);
    // Without ShowAccelChar, "&Name" has no accelerator, so Alt+N leaves the focus where it was.
    EXPECT_EQ(GetFocus(), elsewhere->Handle()) << "without ShowAccelChar the '&' is plain text";
}
