// TPanel in a real window: the bevels, the border and the face painted from
// the edge inwards, the caption placed as Alignment says, and aligned
// children kept inside the frame.
#include <windows.h>

#include <gtest/gtest.h>

#include "harness/screen.h"
#include "test_form.h"
#include "ui/stdctrls/panel.h"

using namespace ui;
using namespace harness;
using stdctrls_test::TestForm;

namespace {

// The face colour set on every panel; the tests tell face pixels from the button highlight and
// shadow by exact colour, so those two must differ from it.
constexpr TColor kFace = RGBColor(0x20, 0x80, 0x40);

// The panel sits at (10, 10) in the form. The tests read pixels of the panel's own client area, so
// only its width and height matter to the expected positions.
TPanel* makePanel(TestForm& f, int width, int height) {
    auto* panel = new TPanel(f.form);
    panel->SetBounds(10, 10, width, height);
    panel->SetColor(kFace);
    panel->SetParent(f.form);
    return panel;
}

}  // namespace

// With a bevel width of 2 and a border of 3, each side holds, from the edge in: outer bevel 2
// pixels, border 3, inner bevel 2. That puts the face from 7 pixels in.
TEST(Panel, FramePaintsOuterBevelBorderAndInnerBevelFromTheEdgeInwards) {
    TestForm f;
    TPanel* panel = makePanel(f, 100, 60);
    panel->SetBevelWidth(2);
    panel->SetBorderWidth(3);
    panel->SetBevelInner(bvLowered);
    const COLORREF light = ColorToRGB(clBtnHighlight);
    const COLORREF dark = ColorToRGB(clBtnShadow);
    const COLORREF face = ColorToRGB(kFace);
    const Pixels p = captureClient(panel->Handle());
    ASSERT_EQ(p.width, 100);
    // Down the middle column: raised outer bevel (light above, dark below),
    // border in the face colour, lowered inner bevel (dark above, light below).
    struct Row {
        int y;
        COLORREF colour;
    };
    // On a 60-pixel-high panel, the top edge is rows 0–1 light, rows 2–4 face and rows 5–6 dark.
    // The bottom edge is rows 58–59 dark, rows 55–57 face and rows 53–54 light. Every other row is
    // face.
    const Row rows[] = {{0, light}, {1, light}, {2, face}, {4, face}, {5, dark}, {6, dark}, {7, face},
                        {30, face}, {52, face}, {53, light}, {54, light}, {55, face}, {57, face}, {58, dark},
                        {59, dark}};
    for (const Row& row : rows) EXPECT_EQ(p.at(50, row.y), row.colour) << "row " << row.y;
    // And across the middle row the same order.
    EXPECT_EQ(p.at(0, 30), light);
    // Across the 100-pixel width: the inner bevel's left side is x 5–6, its right side is x 93–94
    // (100 − 2 − 3 − 2 = 93), and the outer bevel's right side is x 98–99.
    EXPECT_EQ(p.at(5, 30), dark);
    EXPECT_EQ(p.at(94, 30), light);
    EXPECT_EQ(p.at(99, 30), dark);

    // A lowered outer bevel swaps the colours, dark above and light below. With no inner bevel,
    // row 5 falls inside the face after the 2-pixel bevel and the 3-pixel border.
    panel->SetBevelOuter(bvLowered);
    panel->SetBevelInner(bvNone);
    const Pixels lowered = captureClient(panel->Handle());
    EXPECT_EQ(lowered.at(50, 0), dark);
    EXPECT_EQ(lowered.at(50, 59), light);
    // Row 5 was the inner bevel's dark row in the first capture.
    EXPECT_EQ(lowered.at(50, 5), face);
}

TEST(Panel, CaptionSitsWhereAlignmentSaysAndIsCentredVertically) {
    TestForm f;
    TPanel* panel = makePanel(f, 240, 40);
    // Without a bevel, the only pixels that differ from the face are the caption's, so inkBox
    // bounds just the text.
    panel->SetBevelOuter(bvNone);
    panel->Font().SetColor(clBlack);
    panel->SetCaption("Caption");
    const COLORREF face = ColorToRGB(kFace);
    struct Case {
        TAlignment alignment;
        int minLeft, maxRight;
    };
    // On a panel 240 wide, the caption's ink must stay in the left third for taLeftJustify, around
    // x 120 for taCenter and in the right third for taRightJustify.
    const Case cases[] = {{taLeftJustify, 0, 80}, {taCenter, 70, 170}, {taRightJustify, 160, 240}};
    for (const Case& c : cases) {
        panel->SetAlignment(c.alignment);
        const Pixels p = captureClient(panel->Handle());
        // Everything farther than the default tolerance from the face colour counts as ink. An
        // empty result {0,0,0,0} fails the next check.
        const RECT ink = stdctrls_test::inkBox(p, {0, 0, 240, 40}, face);
        ASSERT_LT(ink.left, ink.right) << "no caption drawn";
        EXPECT_GE(ink.left, c.minLeft) << c.alignment;
        EXPECT_LE(ink.right, c.maxRight) << c.alignment;
        if (c.alignment == taCenter) {
            EXPECT_NEAR((ink.left + ink.right) / 2, 120, 3);
        }
        // The panel is 40 high, so a vertically centred caption has its ink centred near y 20,
        // within 3 pixels.
        EXPECT_NEAR((ink.top + ink.bottom) / 2, 20, 3);
        // At least some ink must be near black (tolerance 40), which shows that the caption is
        // drawn in the font colour set above.
        EXPECT_GT(stdctrls_test::countColour(p, ink, RGB(0, 0, 0), 40), 10);
    }
}

TEST(Panel, AlignedChildrenStayInsideBevelsAndBorder) {
    TestForm f;
    TPanel* panel = makePanel(f, 200, 120);
    auto* child = new TPanel(f.form);
    child->SetAlign(alClient);
    child->SetParent(panel);
    // Raised outer bevel of 1: the child starts one pixel in.
    EXPECT_EQ(child->BoundsRect().left, 1);
    // The panel is 120 high, so a one-pixel bevel leaves the child's bottom at 119.
    EXPECT_EQ(child->BoundsRect().bottom, 119);

    panel->SetBorderWidth(4);
    panel->SetBevelInner(bvRaised);
    panel->SetBevelWidth(2);
    // Each side now loses 2 (outer bevel) + 4 (border) + 2 (inner bevel) = 8 pixels. That gives
    // right 200 − 8 = 192 and bottom 120 − 8 = 112.
    const RECT expected{8, 8, 192, 112};
    EXPECT_EQ(child->BoundsRect().left, expected.left);
    EXPECT_EQ(child->BoundsRect().top, expected.top);
    EXPECT_EQ(child->BoundsRect().right, expected.right);
    EXPECT_EQ(child->BoundsRect().bottom, expected.bottom);

    panel->SetBevelOuter(bvNone);
    panel->SetBevelInner(bvNone);
    panel->SetBorderWidth(0);
    // With no bevels and no border, an alClient child fills the whole 200-pixel width from x 0.
    EXPECT_EQ(child->BoundsRect().left, 0);
    EXPECT_EQ(child->Width(), 200);
}
