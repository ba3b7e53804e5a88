// The colour arithmetic of the flat menu look and its picture operations.
#include "controls/menus/menu_styler_colors.h"

#include <gtest/gtest.h>

#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"

using namespace vorn;

namespace {

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
    const struct {
        long long n, d;
        int expected;
    } cases[] = {{5, 2, 2},   {7, 2, 4},   {1, 4, 0},   {3, 4, 1},  {250, 100, 2}, {350, 100, 4},
                 {-5, 2, -2}, {-7, 2, -4}, {-3, 4, -1}, {10, 5, 2}, {0, 3, 0}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.n, c.d), c.expected) << c.n << "/" << c.d;
}

// Each channel moves the given percent of its distance to 255, and exact halves round to the even
// neighbour: 100 + 15.5 = 115.5 gives 116, and 0 + 25.5 gives 26. A percent of 100 or more gives
// white.
TEST(LightenColor, MovesEachChannelTowardWhite) {
    const struct {
        ui::TColor colour;
        int percent;
        ui::TColor expected;
    } cases[] = {
        {RGB(0, 0, 0), 50, RGB(128, 128, 128)},     // 127.5 rounds to even 128
        {RGB(100, 0, 255), 10, RGB(116, 26, 255)},  // 15.5 -> 16, 25.5 -> 26
        {RGB(10, 20, 30), 0, RGB(10, 20, 30)},      {RGB(10, 20, 30), 100, RGB(255, 255, 255)},
        {RGB(10, 20, 30), 250, RGB(255, 255, 255)},  // above 100 is white
        {RGB(1, 3, 5), 50, RGB(128, 129, 130)},      // exact halves 127, 126, 125
    };
    for (const auto& c : cases) EXPECT_EQ(LightenColor(c.colour, c.percent), c.expected) << c.percent;
    // System colours are taken by their value.
    EXPECT_EQ(LightenColor(ui::clBtnFace, 0), GetSysColor(COLOR_BTNFACE));
}

// A step of n takes n from red and blue but only n - 2 from green, so 100,100,100 darkened by 30
// becomes 70,72,70. Every channel is clamped to the range 0 to 255, and a negative step lightens
// the colour.
TEST(DarkenColor, TakesNFromRedAndBlueAndTwoLessFromGreen) {
    EXPECT_EQ(DarkenColor(RGB(100, 100, 100), 30), RGB(70, 72, 70));
    EXPECT_EQ(DarkenColor(RGB(10, 0, 250), 30), RGB(0, 0, 220));          // clamped at 0
    EXPECT_EQ(DarkenColor(RGB(100, 100, 240), -40), RGB(140, 142, 255));  // negative lightens, clamped at 255
}

// The grey level is the mean of the three channels plus the amount. For 30,60,90 the mean is 60,
// so an amount of 10 gives 70. The amount is capped at 100, and the result is capped at 240, so
// 250 + 90 gives 240.
TEST(GrayColor, IsTheMeanPlusTheAmountCappedAt240) {
    EXPECT_EQ(GrayColor(RGB(30, 60, 90), 10), RGB(70, 70, 70));
    EXPECT_EQ(GrayColor(RGB(30, 60, 90), 500), RGB(160, 160, 160));  // amount capped at 100
    EXPECT_EQ(GrayColor(RGB(250, 250, 250), 90), RGB(240, 240, 240));
}

TEST(BitmapOperations, LightenGrayAndShadowEveryPixel) {
    ui::TBitmap bitmap(3, 2);
    const COLORREF key = RGB(255, 0, 255);
    // The bitmap stores 3 bytes per pixel in blue, green, red order, so set writes the channels
    // reversed and get swaps them back.
    auto set = [&](int x, int y, COLORREF c) {
        uint8_t* p = bitmap.ScanLine(y) + x * 3;
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
    };
    auto get = [&](int x, int y) {
        const uint8_t* p = bitmap.ScanLine(y) + x * 3;
        return RGB(p[2], p[1], p[0]);
    };
    set(0, 0, RGB(0, 0, 0));
    set(1, 0, RGB(0, 0, 0));
    set(2, 0, RGB(100, 100, 100));
    set(0, 1, key);
    set(1, 1, key);
    set(2, 1, RGB(0, 0, 0));

    ui::TBitmap target(10, 10);
    ui::TCanvas& canvas = target.Canvas();
    canvas.Brush().SetColor(ui::clWhite);
    canvas.FillRect({0, 0, 10, 10});
    // The shadow puts bitmap pixel (x, y) at canvas (2 + x, 3 + y) in the given colour. Canvas
    // (2,4) comes from the magenta key pixel at (0,1), and (5,3) lies past the bitmap's 3-pixel
    // width, so both stay white.
    DrawBitmapShadow(bitmap, canvas, 2, 3, RGB(1, 2, 3));
    EXPECT_EQ(canvas.Pixels(2, 3), RGB(1, 2, 3));
    EXPECT_EQ(canvas.Pixels(4, 3), RGB(1, 2, 3));
    EXPECT_EQ(canvas.Pixels(2, 4), RGB(255, 255, 255));  // the key pixel leaves no shadow
    EXPECT_EQ(canvas.Pixels(4, 4), RGB(1, 2, 3));
    EXPECT_EQ(canvas.Pixels(5, 3), RGB(255, 255, 255));

    // Any percent above 100 is treated as 100, so the first pixel turns fully white. Row 0 is then
    // reset so the 50% pass below has known inputs.
    LightenBitmap(bitmap, 130);  // capped at 100: white
    EXPECT_EQ(get(0, 0), RGB(255, 255, 255));
    set(0, 0, RGB(0, 0, 0));
    set(2, 0, RGB(100, 100, 100));
    LightenBitmap(bitmap, 50);
    EXPECT_EQ(get(0, 0), RGB(128, 128, 128));
    EXPECT_EQ(get(1, 0), RGB(255, 255, 255));  // was already white
    // 100 + (255 - 100) * 0.5 = 177.5, which rounds half to even to 178.
    EXPECT_EQ(get(2, 0), RGB(178, 178, 178));  // 100 + 77.5 -> 178
    GrayBitmap(bitmap, 90);
    // The 128 grey from the lighten pass has mean 128, and adding 90 gives 218, which is below the
    // 240 cap.
    EXPECT_EQ(get(0, 0), RGB(218, 218, 218));
    EXPECT_EQ(get(0, 1), GrayColor(RGB(255, 128, 255), 90));
}

}  // namespace
