// TLabel painted by its parent: automatic size (also keeping the right edge
// of a right-aligned label and the width of a wrapped one), transparency,
// and the text placed as Alignment and Layout say.
#include <windows.h>

#include <gtest/gtest.h>

#include "harness/screen.h"
#include "test_form.h"
#include "ui/stdctrls/label.h"

using namespace ui;
using namespace harness;
using stdctrls_test::TestForm;

namespace {

// The form and label colours differ, so a captured pixel tells whether the form or the label
// painted it.
constexpr TColor kFormColour = RGBColor(0x30, 0x50, 0xC0);
constexpr TColor kLabelColour = RGBColor(0xF0, 0xE0, 0x10);

// The label gets a black font and its caption before SetParent. The first test reads its size
// straight away, relying on AutoSize being on unless switched off.
TLabel* makeLabel(TestForm& f, const std::string& caption) {
    auto* label = new TLabel(f.form);
    label->SetBounds(20, 20, 65, 17);
    label->Font().SetColor(clBlack);
    label->SetCaption(caption);
    label->SetParent(f.form);
    return label;
}

}  // namespace

// "Hi" sets the reference width and one line's height. The 26-character caption must be over four
// times as wide yet one line high, with the left edge still at 20.
TEST(Label, AutoSizeFollowsTheCaptionAndKeepsTheRightEdgeOfARightAlignedLabel) {
    TestForm f(420, 320, kFormColour);
    TLabel* label = makeLabel(f, "Hi");
    const int shortWidth = label->Width();
    const int lineHeight = label->Height();
    EXPECT_GT(shortWidth, 5);
    EXPECT_GT(lineHeight, 8);

    label->SetCaption("Hi there, a longer caption");
    EXPECT_GT(label->Width(), shortWidth * 4);
    EXPECT_EQ(label->Height(), lineHeight);
    EXPECT_EQ(label->Left(), 20);

    // Once right-aligned, AutoSize holds Left() + Width() fixed. Shrinking the caption back to
    // "Hi" moves Left() rightwards and restores the short width.
    label->SetAlignment(taRightJustify);
    const int right = label->Left() + label->Width();
    label->SetCaption("Hi");
    EXPECT_EQ(label->Left() + label->Width(), right);
    EXPECT_EQ(label->Width(), shortWidth);

    // A bigger font makes a bigger label; without AutoSize nothing moves.
    label->Font().SetSize(20);
    // Size 20 must more than double the height. With AutoSize then off, a longer caption must
    // leave BoundsRect exactly as it was.
    EXPECT_GT(label->Height(), lineHeight * 2);
    label->SetAutoSize(false);
    const RECT before = label->BoundsRect();
    label->SetCaption("Hi there, a longer caption");
    const RECT after = label->BoundsRect();
    EXPECT_TRUE(EqualRect(&before, &after));
}

// With WordWrap, AutoSize keeps the width at 70 and grows the height, here to four lines or more;
// at width 300 the same caption needs fewer lines.
TEST(Label, WrappedCaptionKeepsTheWidthAndGrowsInHeight) {
    TestForm f(420, 320, kFormColour);
    TLabel* label = makeLabel(f, "one");
    const int lineHeight = label->Height();
    label->SetWordWrap(true);
    label->SetWidth(70);
    label->SetCaption("several words that can never fit in one line of seventy pixels");
    EXPECT_EQ(label->Width(), 70);
    EXPECT_GE(label->Height(), lineHeight * 4);
    // Wider, it needs fewer lines.
    const int narrowHeight = label->Height();
    label->SetWidth(300);
    EXPECT_LT(label->Height(), narrowHeight);
}

// AutoSize is off, so the box stays 120 × 30 at 20,20.
TEST(Label, TransparentLabelLeavesTheParentVisibleBehindItsText) {
    TestForm f(420, 320, kFormColour);
    TLabel* label = makeLabel(f, "Text");
    label->SetAutoSize(false);
    label->SetBounds(20, 20, 120, 30);
    label->SetColor(kLabelColour);
    // 100..138 by 22..48 is 38 × 26 pixels to the right of "Text" and within the label. It holds
    // only fill: the label colour while opaque, the form colour once transparent.
    const RECT spare{100, 22, 138, 48};  // inside the label, right of the text

    Pixels p = captureClient(f.window());
    EXPECT_EQ(stdctrls_test::countColour(p, spare, ColorToRGB(kLabelColour)), 38 * 26);
    const RECT textArea{20, 20, 60, 50};
    // The 40 passed to countColour lets near-black edge pixels of the letters count as text.
    EXPECT_GT(stdctrls_test::countColour(p, textArea, RGB(0, 0, 0), 40), 10);

    label->SetTransparent(true);
    p = captureClient(f.window());
    EXPECT_EQ(stdctrls_test::countColour(p, spare, ColorToRGB(kFormColour)), 38 * 26);
    // Once transparent, no pixel in the label's whole box may keep the label colour, while the
    // text is still drawn.
    EXPECT_EQ(stdctrls_test::countColour(p, {20, 20, 140, 50}, ColorToRGB(kLabelColour)), 0);
    EXPECT_GT(stdctrls_test::countColour(p, textArea, RGB(0, 0, 0), 40), 10);
}

TEST(Label, TextIsPlacedByAlignmentAndLayout) {
    TestForm f(420, 320, kFormColour);
    TLabel* label = makeLabel(f, "Xy");
    label->SetAutoSize(false);
    label->SetTransparent(true);
    label->SetBounds(20, 20, 200, 90);
    struct Case {
        TAlignment alignment;
        TTextLayout layout;
        // The expected centres are relative to the label's 200 × 90 box: near (10, 8) for
        // left/top, (100, 45) for centre/centre, (190, 82) for right/bottom.
        int centreX, centreY;  // of the ink, in the label
    };
    const Case cases[] = {{taLeftJustify, tlTop, 10, 8},    {taCenter, tlCenter, 100, 45},
                          {taRightJustify, tlBottom, 190, 82}, {taCenter, tlTop, 100, 8}};
    for (const Case& c : cases) {
        label->SetAlignment(c.alignment);
        label->SetLayout(c.layout);
        const Pixels p = captureClient(f.window());
        // inkBox bounds the pixels in the label that differ from the form colour. Subtracting 20,
        // the label's offset, turns its centre into label coordinates; the 10 and 8 tolerances
        // absorb font metrics.
        const RECT ink = stdctrls_test::inkBox(p, label->BoundsRect(), ColorToRGB(kFormColour));
        // The test stops if no ink was found, since the centre of an empty box means nothing.
        ASSERT_LT(ink.left, ink.right);
        EXPECT_NEAR((ink.left + ink.right) / 2 - 20, c.centreX, 10) << c.alignment << "/" << c.layout;
        EXPECT_NEAR((ink.top + ink.bottom) / 2 - 20, c.centreY, 8) << c.alignment << "/" << c.layout;
    }
}
