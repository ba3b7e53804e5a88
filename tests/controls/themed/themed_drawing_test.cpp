// The themed drawing core: gradient arithmetic per type, blends, tint, text
// flags and fade intervals, and the colour sets' change notices and copies.
#include "controls/themed/themed_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "controls/themed/themed_colors.h"
#include "ui/graphics/bitmap_pixels.h"

using namespace vorn;
using graphics_test::fill;
using graphics_test::pixelOf;

namespace {

// Checks the themed drawing helpers and the colour sets on small bitmaps read back pixel by pixel.
// channelAt gives a gradient's expected channel as from + (to - from) / n * s, and std::nearbyint
// sends halves to even under the default rounding mode. The DrawGradient tests cover flat fills,
// each type's distance and normaliser, rounding and offset, and empty or one-column bitmaps. Then
// come blends, copy-and-blend clipping, tinting, DrawText format flags, fade intervals, and the
// change notices and Assign rules of TThemedControlColors and TThemedSplitterColors.
int channelAt(int from, int to, double s, double n) {
    return static_cast<int>(std::nearbyint(from + (to - from) / n * s));
}

}  // namespace

TEST(DrawGradient, EqualColoursGiveAFlatFillWhateverTheType) {
    // The loop counts through the enum's integer values from gtHorizontal to gtDoubleVert and
    // casts each one back.
    for (int type = gtHorizontal; type <= gtDoubleVert; ++type) {
        ui::TBitmap bitmap(20, 12);
        fill(bitmap, ui::clBlack);
        DrawGradient(bitmap, {2, 2, 18, 10}, 0x00336699, static_cast<TGradientType>(type), 0x00336699);
        // The rectangle {2, 2, 18, 10} is 16 x 8 pixels, so all 128 must carry the colour, and
        // nothing outside it may change.
        EXPECT_EQ(graphics_test::countColour(bitmap, {2, 2, 18, 10}, 0x00336699), 16 * 8) << "type " << type;
        EXPECT_EQ(pixelOf(bitmap, 1, 1), RGB(0, 0, 0)) << "outside the rectangle, type " << type;
    }
}

TEST(DrawGradient, EachTypeMeasuresItsOwnDistance) {
    struct Case {
        TGradientType type;
        int x, y;
        double s, n;  // distance of (x, y) and the normaliser, for a 16 x 12 rectangle at (0, 0)
    };
    const double diagonal = 20;  // sqrt(16^2 + 12^2)
    // For example, gtFromTopLeft at (3, 4) is sqrt(9 + 16) = 5 along the 20-pixel diagonal, so red
    // is nearbyint(250 / 20 * 5) = nearbyint(62.5) = 62 and green is 200 - 50 = 150. Radial
    // measures from the centre (8, 6) over half the diagonal. The double types measure from the
    // centre line over half the size: x = 2 and x = 14 are both 6 from x = 8.
    const Case cases[] = {
        {gtHorizontal, 5, 7, 5, 16},          {gtVertical, 5, 7, 7, 12},         {gtFromTopLeft, 3, 4, 5, diagonal},
        {gtFromTopRight, 13, 4, 5, diagonal}, {gtRadial, 8, 6, 0, diagonal / 2}, {gtRadial, 11, 10, 5, diagonal / 2},
        {gtDoubleHorz, 2, 0, 6, 8},           {gtDoubleHorz, 14, 0, 6, 8},       {gtDoubleVert, 0, 1, 5, 6},
    };
    for (const Case& c : cases) {
        ui::TBitmap bitmap(16, 12);
        DrawGradient(bitmap, {0, 0, 16, 12}, RGB(0, 200, 40), c.type, RGB(250, 0, 40));
        const COLORREF got = pixelOf(bitmap, c.x, c.y);
        EXPECT_EQ(GetRValue(got), channelAt(0, 250, c.s, c.n)) << "type " << c.type << " at " << c.x << "," << c.y;
        EXPECT_EQ(GetGValue(got), channelAt(200, 0, c.s, c.n)) << "type " << c.type << " at " << c.x << "," << c.y;
        // Blue is 40 at both ends, so it never changes whatever the distance.
        EXPECT_EQ(GetBValue(got), 40);
    }
}

TEST(DrawGradient, RoundsHalvesToEvenAndHonoursTheRectangleOffset) {
    ui::TBitmap bitmap(14, 1);
    fill(bitmap, ui::clBlack);
    // 255 over 10 pixels: 25.5 per pixel, so x = 1 gives 25.5 -> 26 and x = 3 gives 76.5 -> 76.
    DrawGradient(bitmap, {4, 0, 14, 1}, ui::clBlack, gtHorizontal, ui::clWhite);
    // The rectangle's first column is at distance 0, so it is exactly the from colour.
    EXPECT_EQ(GetRValue(pixelOf(bitmap, 4, 0)), 0);
    EXPECT_EQ(GetRValue(pixelOf(bitmap, 5, 0)), 26);
    EXPECT_EQ(GetRValue(pixelOf(bitmap, 7, 0)), 76);
    EXPECT_EQ(pixelOf(bitmap, 3, 0), RGB(0, 0, 0)) << "left of the rectangle";
}

TEST(DrawGradient, EmptyBitmapsAndOneStripDoubleGradientsAreSafe) {
    ui::TBitmap empty;
    DrawGradient(empty, {0, 0, 5, 5}, ui::clBlack, gtHorizontal, ui::clWhite);
    EXPECT_TRUE(empty.Empty());
    ui::TBitmap strip(1, 6);
    // Every pixel of the one-column strip must come out as the from colour, red.
    DrawGradient(strip, {0, 0, 1, 6}, ui::clRed, gtDoubleHorz, ui::clBlue);
    EXPECT_EQ(graphics_test::countColour(strip, {0, 0, 1, 6}, RGB(255, 0, 0)), 6);
}

TEST(BlendBitmap, MixesBySourcePercentage) {
    struct Case {
        int percent;
        int expected;  // red channel of 200 (destination) blended with 100 (source)
    };
    // Each expected value is 200 + (100 - 200) * percent / 100; for example, 25% gives 175.
    for (const Case& c : {Case{0, 200}, Case{25, 175}, Case{50, 150}, Case{100, 100}}) {
        ui::TBitmap destination(6, 6), source(3, 3);
        fill(destination, RGB(200, 0, 0));
        fill(source, RGB(100, 0, 0));
        // The rectangle {2, 2, 5, 5} matches the 3 x 3 source, so (3, 3) lies inside and (1, 1)
        // outside.
        BlendBitmap(destination, source, {2, 2, 5, 5}, c.percent);
        EXPECT_EQ(GetRValue(pixelOf(destination, 3, 3)), c.expected) << c.percent << "%";
        EXPECT_EQ(GetRValue(pixelOf(destination, 1, 1)), 200) << "outside, " << c.percent << "%";
    }
}

TEST(CopyAndBlend, CopiesTheFaceAndBlendsOnlyAPositivePercentage) {
    ui::TBitmap work(10, 10), face(4, 4), overlay(4, 4);
    fill(face, RGB(10, 20, 30));
    fill(overlay, RGB(210, 220, 230));
    // Zero and negative percentages both copy the face unchanged, with no overlay.
    for (int percent : {-20, 0}) {
        fill(work, ui::clWhite);
        CopyAndBlend(work, face, overlay, 0, {3, 3, 7, 7}, percent);
        EXPECT_EQ(pixelOf(work, 3, 3), RGB(10, 20, 30)) << percent;
        EXPECT_EQ(pixelOf(work, 2, 2), RGB(255, 255, 255));
    }
    fill(work, ui::clWhite);
    CopyAndBlend(work, face, overlay, 1, {3, 3, 7, 7}, 250);
    EXPECT_EQ(pixelOf(work, 3, 3), RGB(210, 220, 230)) << "capped at 100%: the overlay replaces the face";
    fill(work, ui::clWhite);
    CopyAndBlend(work, face, overlay, 1, {3, 3, 7, 7}, 0);
    EXPECT_EQ(pixelOf(work, 3, 3), RGB(255, 255, 255)) << "the offset leaves the first row and column";
    EXPECT_EQ(pixelOf(work, 4, 4), RGB(10, 20, 30));
}

TEST(CopyAndBlend, AFaceCutOffAtTheLeftAndTopKeepsItsPixelsInPlace) {
    // Each face pixel tells where it came from.
    ui::TBitmap work(6, 6), face(4, 4), overlay(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) face.Canvas().SetPixels(x, y, RGB(10 * x, 10 * y, 99));
    fill(work, ui::clWhite);
    // The rectangle starts at (-2, -1), so the part left of and above the bitmap is dropped and
    // face pixel (x, y) lands at (x - 2, y - 1); for example, (3, 2) lands at (1, 1).
    CopyAndBlend(work, face, overlay, 0, {-2, -1, 2, 3}, 0);
    EXPECT_EQ(pixelOf(work, 0, 0), RGB(20, 10, 99)) << "face pixel (2, 1) lands at (0, 0)";
    EXPECT_EQ(pixelOf(work, 1, 1), RGB(30, 20, 99));
    EXPECT_EQ(pixelOf(work, 2, 0), RGB(255, 255, 255)) << "nothing beyond the face";
}

TEST(TintBitmap, BlackTakesTheTintAndLightPixelsLightenIt) {
    ui::TBitmap bitmap(3, 1);
    bitmap.Canvas().SetPixels(0, 0, ui::clBlack);
    bitmap.Canvas().SetPixels(1, 0, RGB(255, 0, 255));
    bitmap.Canvas().SetPixels(2, 0, ui::clWhite);
    // clGreen is RGB(0, 128, 0), which the black pixel takes exactly; white stays white.
    TintBitmap(bitmap, ui::clGreen);
    EXPECT_EQ(pixelOf(bitmap, 0, 0), RGB(0, 128, 0));
    EXPECT_EQ(pixelOf(bitmap, 1, 0), RGB(170, 255, 170));
    EXPECT_EQ(pixelOf(bitmap, 2, 0), RGB(255, 255, 255));
}

TEST(TextFormatFor, FlagsByAlignmentAndWrap) {
    // The three alignments differ only in the lowest hex digit; wrapping adds DT_WORDBREAK where a
    // single line adds DT_SINGLELINE.
    EXPECT_EQ(TextFormatFor(ui::taLeftJustify, false), 0x8804u | DT_SINGLELINE);
    EXPECT_EQ(TextFormatFor(ui::taCenter, false), 0x8805u | DT_SINGLELINE);
    EXPECT_EQ(TextFormatFor(ui::taRightJustify, true), 0x8806u | DT_WORDBREAK);
}

TEST(FadeInterval, MillisecondsBySpeed) {
    // Faster speeds use shorter intervals, from 40 ms down to 8 ms.
    EXPECT_EQ(FadeInterval(fsSlow), 40u);
    EXPECT_EQ(FadeInterval(fsMedium), 20u);
    EXPECT_EQ(FadeInterval(fsFast), 12u);
    EXPECT_EQ(FadeInterval(fsVeryFast), 8u);
}

TEST(ThemedColors, DefaultsChangesAndCopies) {
    TThemedControlColors control;
    TThemedSplitterColors splitter;
    EXPECT_EQ(control.DefaultTo(), 0x00D1BEAFu);
    EXPECT_EQ(control.ClickedFrom(), 0x00C6CFD6u);
    EXPECT_EQ(splitter.DefaultFrom(), ui::clBtnFace);
    EXPECT_EQ(splitter.OverTo(), 0x00BE9476u);

    int changes = 0, repaints = 0;
    control.OnChange = [&](ui::TObject*) { ++changes; };
    control.OnRepaint = [&](ui::TObject*) { ++repaints; };
    // 0x00D1BEAF is already the default DefaultTo, so setting it again must not notify.
    control.SetDefaultTo(0x00D1BEAF);
    EXPECT_EQ(changes, 0) << "an equal colour is no change";
    control.SetOverTo(ui::clRed);
    control.SetBorderColor(ui::clBlack);
    EXPECT_EQ(changes, 2);
    // The four colours that really change yield two OnChange and two OnRepaint notices in total.
    control.SetHotTrack(ui::clRed);
    control.SetTextShadow(ui::clBlack);
    EXPECT_EQ(changes, 2) << "hot-track and shadow colours are not part of the faces";
    EXPECT_EQ(repaints, 2);

    // A control set gives a splitter set only the four colours both have.
    splitter.Assign(control);
    EXPECT_EQ(splitter.OverTo(), ui::clRed);
    // The control set's unchanged DefaultFrom, white, replaces the splitter's clBtnFace.
    EXPECT_EQ(splitter.DefaultFrom(), ui::clWhite);
    TThemedControlColors copy;
    copy.Assign(control);
    EXPECT_EQ(copy.BorderColor(), ui::clBlack);
    EXPECT_EQ(copy.HotTrack(), ui::clRed);
    TThemedControlColors fromSplitter;
    // A default splitter set gives clBtnFace as the default face colour, while the pressed colours
    // keep the control defaults.
    fromSplitter.Assign(TThemedSplitterColors());
    EXPECT_EQ(fromSplitter.DefaultTo(), ui::clBtnFace);
    EXPECT_EQ(fromSplitter.ClickedFrom(), 0x00C6CFD6u) << "a splitter set has no pressed colours to give";
    // Assigning from an unrelated type such as a font throws ui::Exception rather than being
    // ignored.
    EXPECT_THROW(copy.Assign(ui::TFont()), ui::Exception);
}
