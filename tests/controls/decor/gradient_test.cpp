// TGradient: the colours of each shape's steps, step limits, uniform fills
// for equal colours, nothing for an empty area, and rendering only after a
// change (a plain repaint copies the cached picture).
#include "controls/decor/gradient.h"

#include <gtest/gtest.h>

#include <memory>

#include "harness/pump.h"
#include "harness/screen.h"
#include "ui/graphics/bitmap_pixels.h"
#include "ui/graphics/canvas.h"
#include "ui/stdctrls/panel.h"
#include "ui/stdctrls/test_form.h"

using namespace vorn;
using graphics_test::pixelOf;
using stdctrls_test::TestForm;

namespace {

constexpr ui::TColor kStart = 0x00FACBAF, kEnd = ui::clWhite;

struct GradientFixture : ::testing::Test {
    TestForm f;
    ui::TPanel* panel = nullptr;
    TGradient* gradient = nullptr;
    void SetUp() override {
        panel = new ui::TPanel(f.form);
        panel->SetParent(f.form);
        panel->SetBevelOuter(ui::bvNone);
        panel->SetBounds(10, 10, 191, 100);
        gradient = ui::Create<TGradient>(f.form);
        gradient->SetParent(panel);
        gradient->SetStyle(grEllipse);
        gradient->SetStartColor(kStart);
        gradient->SetEndColor(kEnd);
        harness::pumpFor(30);
    }
    // What the gradient paints, on a black bitmap of its size.
    std::unique_ptr<ui::TBitmap> render() {
        auto bitmap = std::make_unique<ui::TBitmap>(std::max(1, gradient->Width()), std::max(1, gradient->Height()));
        graphics_test::fill(*bitmap, ui::clBlack);
        gradient->PaintOn(bitmap->Canvas().Handle());
        return bitmap;
    }
    COLORREF step(int i, int n) { return TGradient::StepColor(kStart, kEnd, i, n); }
};

}  // namespace

TEST_F(GradientFixture, FillsItsParentAndTheEllipseRunsFromStartAtTheCornersToEndInTheMiddle) {
    EXPECT_EQ(gradient->Width(), 191);
    EXPECT_EQ(gradient->Height(), 100);
    auto painted = render();
    EXPECT_EQ(pixelOf(*painted, 0, 0), step(0, 50)) << "corners keep the start colour";
    EXPECT_EQ(pixelOf(*painted, 190, 99), step(0, 50));
    // 50 steps (half the height); the last non-empty ellipse is step 49.
    EXPECT_EQ(pixelOf(*painted, 95, 50), step(49, 50));
    // Along the middle row, colours only approach the end colour.
    int previousGreen = -1;
    for (int x = 0; x <= 95; x += 5) {
        const int green = GetGValue(pixelOf(*painted, x, 50));
        EXPECT_GE(green, previousGreen) << "x " << x;
        previousGreen = green;
    }
    // The screen shows the same: the panel paints the gradient over itself.
    harness::Pixels screen = f.screenOf(panel->Handle());
    EXPECT_TRUE(harness::colourNear(screen.at(95, 50), step(49, 50), 2));
    EXPECT_TRUE(harness::colourNear(screen.at(0, 0), step(0, 50), 2));
}

TEST_F(GradientFixture, BandsHaveTheColourOfTheirStepAndStepsAreLimitedByTheLength) {
    struct Case {
        TGradientStyle style;
        int width, height;
        uint16_t steps;
        int x, y;
        int i, n;
    };
    const Case cases[] = {
        {grHorizontal, 100, 10, 100, 0, 5, 0, 100},
        {grHorizontal, 100, 10, 100, 50, 5, 50, 100},
        {grHorizontal, 20, 10, 100, 10, 5, 10, 20},  // more steps than pixels: one per pixel
        {grHorizontal, 100, 10, 0, 60, 5, 0, 1},     // Steps 0 counts as 1
        {grVertical, 10, 40, 10, 5, 39, 9, 10},
        {grPyramid, 40, 20, 100, 20, 10, 9, 10},  // 10 steps (half the height); step 10 is empty
        {grPyramid, 40, 20, 100, 0, 0, 0, 10},
    };
    for (const Case& c : cases) {
        gradient->SetAlign(ui::alNone);
        gradient->SetBounds(0, 0, c.width, c.height);
        gradient->SetStyle(c.style);
        gradient->SetSteps(c.steps);
        EXPECT_EQ(pixelOf(*render(), c.x, c.y), step(c.i, c.n))
            << "style " << c.style << " " << c.width << "x" << c.height << " steps " << c.steps << " at " << c.x;
    }
}

TEST_F(GradientFixture, EqualColoursGiveAUniformFillInEveryStyle) {
    gradient->SetStartColor(0x00336699);
    gradient->SetEndColor(0x00336699);
    for (TGradientStyle style : {grFilled, grEllipse, grHorizontal, grVertical, grPyramid, grMount}) {
        gradient->SetStyle(style);
        auto painted = render();
        EXPECT_EQ(graphics_test::countColour(*painted, {0, 0, 191, 100}, 0x00336699), 191 * 100) << "style " << style;
    }
}

TEST_F(GradientFixture, AnEmptyAreaPaintsNothing) {
    gradient->SetAlign(ui::alNone);
    for (auto [w, h] : {std::pair{0, 30}, std::pair{30, 0}}) {
        gradient->SetBounds(0, 0, w, h);
        auto painted = render();
        EXPECT_EQ(pixelOf(*painted, 0, 0), RGB(0, 0, 0)) << w << "x" << h;
    }
}

TEST_F(GradientFixture, RendersOnlyAfterAChangeOfSizeOrProperty) {
    render();
    const int first = gradient->RenderCount();
    render();
    EXPECT_EQ(gradient->RenderCount(), first) << "a repaint copies the cached picture";
    gradient->SetEndColor(kEnd);
    render();
    EXPECT_EQ(gradient->RenderCount(), first) << "an equal value is no change";
    gradient->SetEndColor(ui::clRed);
    render();
    EXPECT_EQ(gradient->RenderCount(), first + 1);
    panel->SetWidth(150);
    render();
    EXPECT_EQ(gradient->RenderCount(), first + 2) << "resizing renders again";
    EXPECT_EQ(gradient->Width(), 150);
}
