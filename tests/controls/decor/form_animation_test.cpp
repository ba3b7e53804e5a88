// TFormAnimation: the shapes each animation builds for a window size, and
// playing them on a real window: every built shape shown once, the window
// hidden (Disappear) or shown (Appear) at the end and left without a region.
#include "controls/decor/form_animation.h"

#include <gtest/gtest.h>

#include "harness/pump.h"
#include "ui/forms/form.h"
#include "ui/stdctrls/panel.h"

using namespace vorn;
using Steps = std::vector<RECT>;

namespace {

// EqualRect compares all four edges; its BOOL result is turned into bool.
bool same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

}  // namespace

// For a window 362 × 195, ellipse step i has left 2i and top 2(i + 1), so step 47 sits at 94, 96.
// A final empty step follows, making 49.
TEST(FormAnimationSteps, ShapesForTheSplashWindow) {
    const Steps ellipse = TFormAnimation::ShrinkingSteps(362, 195);
    ASSERT_EQ(ellipse.size(), 49u);
    EXPECT_TRUE(same(ellipse[0], {0, 2, 362, 193}));
    EXPECT_TRUE(same(ellipse[47], {94, 96, 268, 99}));
    EXPECT_EQ(ellipse[48].left, 362) << "the last step is empty";

    const Steps horizontal = TFormAnimation::HorizontalSteps(362, 195);
    ASSERT_EQ(horizontal.size(), 91u);
    EXPECT_TRUE(same(horizontal[0], {0, 0, 362, 195})) << "the first step is the whole window";

    const Steps vertical = TFormAnimation::VerticalSteps(362, 195);
    ASSERT_EQ(vertical.size(), 49u);
    EXPECT_TRUE(same(vertical[0], {0, 2, 362, 193}));

    // The second phase closes from both sides by 8 pixels a step: 22 × 8 = 176, which leaves 362 −
    // 176 = 186 as the last right edge.
    const Steps television = TFormAnimation::TelevisionSteps(362, 195);
    // 48 steps closing to a line (y up to 96), then 22 from the sides (x up to 176).
    ASSERT_EQ(television.size(), 48u + 22u);
    EXPECT_TRUE(same(television[47], {0, 96, 362, 99}));
    EXPECT_TRUE(same(television.back(), {176, 96, 186, 99}));

    // ToBottom starts by removing two rows at the top, and ToTop by removing two at the bottom.
    const Steps toBottom = TFormAnimation::ToBottomSteps(362, 195);
    ASSERT_EQ(toBottom.size(), 98u);
    EXPECT_TRUE(same(toBottom[0], {0, 2, 362, 195}));
    const Steps toTop = TFormAnimation::ToTopSteps(362, 195);
    ASSERT_EQ(toTop.size(), 98u);
    EXPECT_TRUE(same(toTop[0], {0, 0, 362, 193}));
}

// Widths 0 and 1 give no shapes at all, for both the ellipse and the horizontal animation.
TEST(FormAnimationSteps, NarrowWindowsGiveNoShrinkingSteps) {
    for (int width : {0, 1}) {
        EXPECT_TRUE(TFormAnimation::ShrinkingSteps(width, 100).empty()) << width;
        EXPECT_TRUE(TFormAnimation::HorizontalSteps(width, 100).empty()) << width;
    }
    // The list never holds more shapes than the longer side has pixels.
    EXPECT_LE(TFormAnimation::ToBottomSteps(3, 3).size(), 3u);
}

TEST(FormAnimationPlay, DisappearHidesAppearShowsAndNoRegionIsLeft) {
    auto* form = new ui::TForm(nullptr);
    form->SetBounds(100, 100, 120, 90);
    auto* panel = new ui::TPanel(form);
    panel->SetParent(form);
    // The animation is owned by the panel, but it acts on the form that holds the panel.
    auto* animation = new TFormAnimation(panel);
    EXPECT_EQ(animation->Window(), form) << "the window that holds the owner";
    form->Show();
    harness::pumpFor(20);
    const Steps expected = TFormAnimation::ShrinkingSteps(120, 90);

    struct Case {
        void (TFormAnimation::*play)();
        bool visibleAfter;
        size_t steps;
    };
    const Case cases[] = {
        {&TFormAnimation::DisappearEllipse, false, expected.size()},
        {&TFormAnimation::AppearEllipse, true, expected.size()},
        {&TFormAnimation::DisappearTelevision, false, TFormAnimation::TelevisionSteps(120, 90).size()},
        {&TFormAnimation::AppearToTop, true, TFormAnimation::ToTopSteps(120, 90).size()},
    };
    // Each member pointer plays one animation on the shown 120 × 90 form. LastStepCount must match
    // the size of that animation's step list.
    for (const Case& c : cases) {
        (animation->*c.play)();
        EXPECT_EQ(static_cast<size_t>(animation->LastStepCount()), c.steps);
        EXPECT_EQ(IsWindowVisible(form->Handle()) != FALSE, c.visibleAfter);
        HRGN probe = CreateRectRgn(0, 0, 0, 0);
        // GetWindowRgn returns ERROR when no region is set, so each play must clear its region
        // when it ends.
        EXPECT_EQ(GetWindowRgn(form->Handle(), probe), ERROR) << "no region left";
        DeleteObject(probe);
    }
    // Corners of 0 × 0 fall back to the plain ellipse steps, so the count equals
    // ShrinkingSteps(120, 90).
    animation->DisappearRoundedRectangle(0, 0);
    EXPECT_EQ(static_cast<size_t>(animation->LastStepCount()), expected.size())
        << "corner 0 x 0: the rectangle's steps";
    delete form;
}
