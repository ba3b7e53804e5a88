// TJvFormAnimation: the shapes each animation builds for a window size, and
// playing them on a real window: every built shape shown once, the window
// hidden (Disappear) or shown (Appear) at the end and left without a region.
#include "controls/decor/jv_form_animation.h"

#include <gtest/gtest.h>

#include "harness/pump.h"
#include "ui/forms/form.h"
#include "ui/stdctrls/panel.h"

using namespace vorn;
using Steps = std::vector<RECT>;

namespace {

// EqualRect compares all four edges. Turning its BOOL into a bool lets EXPECT_TRUE report a plain
// true or false.
bool same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

}  // namespace

TEST(FormAnimationSteps, ShapesForTheSplashWindow) {
    // Steps 0 and 47 differ by 94 pixels on each edge, so each step moves every edge inward by 2.
    // For example, step 47's top is 2 + 2 * 47 = 96.
    const Steps ellipse = TJvFormAnimation::ShrinkingSteps(362, 195);
    ASSERT_EQ(ellipse.size(), 49u);
    EXPECT_TRUE(same(ellipse[0], {0, 2, 362, 193}));
    EXPECT_TRUE(same(ellipse[47], {94, 96, 268, 99}));
    // Only the left edge is checked. At 362 it equals the right edge, so this final shape has no
    // area.
    EXPECT_EQ(ellipse[48].left, 362) << "the last step is empty";

    const Steps horizontal = TJvFormAnimation::HorizontalSteps(362, 195);
    ASSERT_EQ(horizontal.size(), 91u);
    EXPECT_TRUE(same(horizontal[0], {0, 0, 362, 195})) << "the first step is the whole window";

    const Steps vertical = TJvFormAnimation::VerticalSteps(362, 195);
    ASSERT_EQ(vertical.size(), 49u);
    EXPECT_TRUE(same(vertical[0], {0, 2, 362, 193}));

    const Steps television = TJvFormAnimation::TelevisionSteps(362, 195);
    // 48 steps closing to a line (y up to 96), then 22 from the sides (x up to 176).
    ASSERT_EQ(television.size(), 48u + 22u);
    // The last closing step leaves a band 3 pixels high, with top 96 and bottom 99.
    EXPECT_TRUE(same(television[47], {0, 96, 362, 99}));
    // The final shape is 10 pixels wide and still 3 high.
    EXPECT_TRUE(same(television.back(), {176, 96, 186, 99}));

    const Steps toBottom = TJvFormAnimation::ToBottomSteps(362, 195);
    ASSERT_EQ(toBottom.size(), 98u);
    // Only the top edge moves here, and only the bottom edge in ToTopSteps. The two lists have the
    // same length.
    EXPECT_TRUE(same(toBottom[0], {0, 2, 362, 195}));
    const Steps toTop = TJvFormAnimation::ToTopSteps(362, 195);
    ASSERT_EQ(toTop.size(), 98u);
    EXPECT_TRUE(same(toTop[0], {0, 0, 362, 193}));
}

TEST(FormAnimationSteps, NarrowWindowsGiveNoShrinkingSteps) {
    // Widths of 0 and 1 must give empty lists, not shapes with a negative or zero width.
    for (int width : {0, 1}) {
        EXPECT_TRUE(TJvFormAnimation::ShrinkingSteps(width, 100).empty()) << width;
        EXPECT_TRUE(TJvFormAnimation::HorizontalSteps(width, 100).empty()) << width;
    }
    // The list never holds more shapes than the longer side has pixels.
    EXPECT_LE(TJvFormAnimation::ToBottomSteps(3, 3).size(), 3u);
}

TEST(FormAnimationPlay, DisappearHidesAppearShowsAndNoRegionIsLeft) {
    auto* form = new ui::TForm(nullptr);
    form->SetBounds(100, 100, 120, 90);
    auto* panel = new ui::TPanel(form);
    panel->SetParent(form);
    // The animation is owned by the panel. Window() must still find the form that holds it.
    auto* animation = new TJvFormAnimation(panel);
    EXPECT_EQ(animation->Window(), form) << "the window that holds the owner";
    form->Show();
    harness::pumpFor(20);
    // This list is built for the same 120 x 90 size as the form, so its length is the count each
    // ellipse play must report.
    const Steps expected = TJvFormAnimation::ShrinkingSteps(120, 90);

    struct Case {
        void (TJvFormAnimation::*play)();
        bool visibleAfter;
        size_t steps;
    };
    // The cases alternate between Disappear and Appear. Each Disappear therefore starts from a
    // shown window, and each Appear from a hidden one.
    const Case cases[] = {
        {&TJvFormAnimation::DisappearEllipse, false, expected.size()},
        {&TJvFormAnimation::AppearEllipse, true, expected.size()},
        {&TJvFormAnimation::DisappearTelevision, false, TJvFormAnimation::TelevisionSteps(120, 90).size()},
        {&TJvFormAnimation::AppearToTop, true, TJvFormAnimation::ToTopSteps(120, 90).size()},
    };
    for (const Case& c : cases) {
        (animation->*c.play)();
        EXPECT_EQ(static_cast<size_t>(animation->LastStepCount()), c.steps);
        EXPECT_EQ(IsWindowVisible(form->Handle()) != FALSE, c.visibleAfter);
        // GetWindowRgn needs an existing region to copy into. It returns ERROR when the window has
        // no region set.
        HRGN probe = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(GetWindowRgn(form->Handle(), probe), ERROR) << "no region left";
        DeleteObject(probe);
    }
    // With corners of 0 x 0, the rounded rectangle plays as many steps as the ellipse list.
    animation->DisappearRoundedRectangle(0, 0);
    EXPECT_EQ(static_cast<size_t>(animation->LastStepCount()), expected.size())
        << "corner 0 x 0: the rectangle's steps";
    delete form;
}
