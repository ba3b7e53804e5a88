// The canvas draws what GDI would with the pen, brush and font it holds, and
// takes changes to them at the next call. Drawing goes to a memory bitmap
// (and once to a real window) and is read back pixel by pixel.
#include <gtest/gtest.h>

#include "bitmap_pixels.h"
#include "harness/pump.h"
#include "harness/screen.h"
#include "harness/test_window.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"

using namespace ui;
using graphics_test::countColour;
using graphics_test::fill;
using graphics_test::pixelOf;
using graphics_test::rowText;

namespace {

// green is clGreen's value RGB(0, 128, 0), which is what the brush in the rectangle tests
// produces.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF green = RGB(0, 128, 0);
constexpr COLORREF yellow = RGB(255, 255, 0);

// A white 16 x 10 bitmap to draw on.
class CanvasTest : public testing::Test {
protected:
    // canvas is declared after bitmap and members are built in declaration order, so bitmap exists
    // before its Canvas() is taken.
    CanvasTest() : bitmap(16, 10), canvas(bitmap.Canvas()) {}
    std::string row(int y) { return rowText(bitmap, y, {{white, '.'}, {red, 'r'}, {blue, 'b'}, {green, 'g'}}); }
    TBitmap bitmap;
    TCanvas& canvas;
};

}  // namespace

TEST_F(CanvasTest, LineLeavesOutItsEndPointAndMovesThePenThere) {
    canvas.Pen().SetColor(clRed);
    canvas.MoveTo(2, 4);
    canvas.LineTo(10, 4);
    // GDI leaves out a line's end point: from x = 2 to x = 10 it sets x = 2 to 9, eight pixels.
    EXPECT_EQ(row(4), "..rrrrrrrr......");
    EXPECT_EQ(canvas.PenPos().x, 10);
    EXPECT_EQ(canvas.PenPos().y, 4);
    // A second line starts where the first ended, so the joint is drawn.
    canvas.LineTo(10, 8);
    EXPECT_EQ(pixelOf(bitmap, 10, 4), red);
    EXPECT_EQ(pixelOf(bitmap, 10, 7), red);
    EXPECT_EQ(pixelOf(bitmap, 10, 8), white);
}

TEST_F(CanvasTest, PolylineLeavesOutOnlyItsLastPoint) {
    canvas.Pen().SetColor(clBlue);
    canvas.MoveTo(0, 0);
    canvas.Polyline({{2, 1}, {8, 1}, {8, 6}});
    // MoveTo(0, 0) plays no part, because Polyline starts at its first point (2, 1). Row 1 runs
    // from x = 2 to x = 8, seven pixels, and the last point (8, 6) is left out.
    EXPECT_EQ(row(1), "..bbbbbbb.......");  // the corner (8, 1) belongs to both segments
    EXPECT_EQ(pixelOf(bitmap, 8, 5), blue);
    EXPECT_EQ(pixelOf(bitmap, 8, 6), white);
    // Polyline doesn't use or move the pen position.
    EXPECT_EQ(canvas.PenPos().x, 0);
    EXPECT_EQ(pixelOf(bitmap, 0, 0), white);
}

TEST_F(CanvasTest, RectangleIsOutlinedWithThePenAndFilledWithTheBrushLeavingOutRightAndBottom) {
    canvas.Pen().SetColor(clBlue);
    canvas.Brush().SetColor(clGreen);
    // The rectangle 2, 2, 8, 6 covers columns 2 to 7 and rows 2 to 5. The pen draws the border and
    // the brush fills the inside.
    canvas.Rectangle(2, 2, 8, 6);
    EXPECT_EQ(row(2), "..bbbbbb........");
    EXPECT_EQ(row(3), "..bggggb........");
    EXPECT_EQ(row(5), "..bbbbbb........");
    EXPECT_EQ(row(6), "................");

    canvas.Brush().SetStyle(bsClear);
    canvas.Pen().SetColor(clRed);
    canvas.Rectangle(9, 2, 14, 6);
    // With bsClear only the red border is drawn, at columns 9 and 13 of row 3. The inside keeps
    // the white already there.
    EXPECT_EQ(row(3), "..bggggb.r...r..");
}

TEST_F(CanvasTest, ClearPensAndBrushesDrawNothing) {
    struct Case {
        const char* name;
        TColor penColour;
        TPenStyle penStyle;
        TColor brushColour;
        TBrushStyle brushStyle;
    };
    const Case cases[] = {
        {"pen clNone, brush clNone", clNone, psSolid, clNone, bsSolid},
        {"pen psClear, brush bsClear", clRed, psClear, clRed, bsClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bitmap is whitened before each case so that one case's drawing cannot hide
        // another's.
        fill(bitmap, clWhite);
        canvas.Pen().SetColor(c.penColour);
        canvas.Pen().SetStyle(c.penStyle);
        canvas.Brush().SetColor(c.brushColour);
        canvas.Brush().SetStyle(c.brushStyle);
        canvas.Rectangle(1, 1, 15, 9);
        canvas.FillRect(RECT{0, 0, 16, 10});
        canvas.FrameRect(RECT{0, 0, 16, 10});
        canvas.MoveTo(0, 5);
        canvas.LineTo(16, 5);
        canvas.Ellipse(0, 0, 16, 10);
        canvas.SetPixels(3, 3, clNone);
        // 16 × 10 = 160, so every pixel must still be white after all the calls, including
        // SetPixels with clNone.
        EXPECT_EQ(countColour(bitmap, RECT{0, 0, 16, 10}, white), 160);
    }
}

TEST_F(CanvasTest, FillAndFrameUseTheBrush) {
    canvas.Brush().SetColor(clRed);
    canvas.FillRect(RECT{1, 1, 5, 4});
    canvas.Brush().SetColor(clBlue);
    canvas.FrameRect(RECT{7, 1, 12, 5});
    // FillRect covers columns 1 to 4 of rows 1 to 3, 4 × 3 = 12 red pixels. FrameRect draws a
    // one-pixel brush border over columns 7 to 11 and rows 1 to 4.
    EXPECT_EQ(row(1), ".rrrr..bbbbb....");
    EXPECT_EQ(row(2), ".rrrr..b...b....");
    EXPECT_EQ(row(4), ".......bbbbb....");
    EXPECT_EQ(countColour(bitmap, RECT{0, 0, 16, 10}, red), 12);
}

TEST_F(CanvasTest, ShapesFillTheirInsideAndLeaveTheCorners) {
    canvas.Pen().SetColor(clBlue);
    canvas.Brush().SetColor(clRed);
    canvas.Ellipse(0, 0, 16, 10);
    EXPECT_EQ(pixelOf(bitmap, 8, 5), red);
    EXPECT_EQ(pixelOf(bitmap, 0, 0), white);
    EXPECT_EQ(pixelOf(bitmap, 15, 9), white);

    fill(bitmap, clWhite);
    canvas.Brush().SetColor(clRed);
    canvas.RoundRect(0, 0, 16, 10, 8, 8);
    EXPECT_EQ(pixelOf(bitmap, 8, 5), red);
    EXPECT_EQ(pixelOf(bitmap, 0, 0), white);
    // The rounded corners leave (0, 0) white, while the top edge midway along is drawn by the blue
    // pen.
    EXPECT_EQ(pixelOf(bitmap, 8, 0), blue);

    fill(bitmap, clWhite);
    canvas.Brush().SetColor(clRed);
    canvas.Polygon({{0, 0}, {15, 0}, {0, 9}});
    // (3, 2) lies inside the triangle (0, 0), (15, 0), (0, 9), and (14, 8) lies beyond its sloping
    // side.
    EXPECT_EQ(pixelOf(bitmap, 3, 2), red);
    EXPECT_EQ(pixelOf(bitmap, 14, 8), white);
}

TEST_F(CanvasTest, ChangedPenTakesEffectAtTheNextCall) {
    canvas.Pen().SetColor(clRed);
    canvas.MoveTo(0, 1);
    canvas.LineTo(16, 1);
    canvas.Pen().SetColor(clBlue);
    canvas.Pen().SetWidth(3);
    canvas.MoveTo(0, 5);
    canvas.LineTo(16, 5);
    // The red line was drawn with width 1, so row 2 is untouched. The blue width-3 line centred on
    // row 5 covers rows 4 to 6, so the new pen was used only from the next call on.
    EXPECT_EQ(pixelOf(bitmap, 5, 1), red);
    EXPECT_EQ(pixelOf(bitmap, 5, 4), blue);
    EXPECT_EQ(pixelOf(bitmap, 5, 5), blue);
    EXPECT_EQ(pixelOf(bitmap, 5, 6), blue);
    EXPECT_EQ(pixelOf(bitmap, 5, 2), white);
}

TEST_F(CanvasTest, PenModesCombineWithThePixelsBelow) {
    canvas.Pen().SetMode(pmNot);
    canvas.MoveTo(0, 3);
    canvas.LineTo(16, 3);
    // pmNot inverts what is below, so white becomes black, and a second pass turns it back to
    // white.
    EXPECT_EQ(pixelOf(bitmap, 4, 3), RGB(0, 0, 0));
    canvas.MoveTo(0, 3);
    canvas.LineTo(16, 3);
    EXPECT_EQ(pixelOf(bitmap, 4, 3), white);

    canvas.Pen().SetMode(pmXor);
    canvas.Pen().SetColor(clRed);
    canvas.MoveTo(0, 5);
    canvas.LineTo(16, 5);
    // pmXor with red on white gives 255 ^ 255, 255 ^ 0, 255 ^ 0, that is (0, 255, 255).
    EXPECT_EQ(pixelOf(bitmap, 4, 5), RGB(0, 255, 255));
}

TEST_F(CanvasTest, HatchBrushDrawsLinesAndLeavesTheGaps) {
    fill(bitmap, clYellow);
    canvas.Brush().SetStyle(bsCross);
    canvas.Brush().SetColor(clBlue);
    canvas.FillRect(RECT{0, 0, 16, 10});
    const int hatched = countColour(bitmap, RECT{0, 0, 16, 10}, blue);
    EXPECT_GT(hatched, 16);
    // Every pixel is either hatch blue or the yellow already there, so the gaps between hatch
    // lines are not painted.
    EXPECT_EQ(hatched + countColour(bitmap, RECT{0, 0, 16, 10}, yellow), 160);
}

TEST_F(CanvasTest, PatternBrushRepeatsItsBitmap) {
    TBitmap pattern(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pattern.Canvas().SetPixels(x, y, (x + y) % 2 ? clRed : clBlue);
    canvas.Brush().SetBitmap(&pattern);
    canvas.FillRect(RECT{0, 0, 16, 10});
    // The brush is detached before pattern, a local, is destroyed at the end of the test body,
    // ahead of the fixture's bitmap.
    canvas.Brush().SetBitmap(nullptr);
    // Pixel colour follows (x + y) % 2 with the tile repeated from the origin. Row 0 starts blue,
    // and row 9 uses tile row 1, which starts red.
    EXPECT_EQ(row(0), "brbrbrbrbrbrbrbr");
    EXPECT_EQ(row(9), "rbrbrbrbrbrbrbrb");
}

TEST_F(CanvasTest, PixelsReadAndWrite) {
    canvas.SetPixels(3, 4, clRed);
    canvas.SetPixels(5, 6, clHighlight);
    EXPECT_EQ(canvas.Pixels(3, 4), red);
    // clHighlight is resolved to the current system colour when the pixel is written.
    EXPECT_EQ(canvas.Pixels(5, 6), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(pixelOf(bitmap, 3, 4), red);
    // (40, 40) lies outside the 16 × 10 bitmap, and reading it gives CLR_INVALID instead of
    // throwing.
    EXPECT_EQ(canvas.Pixels(40, 40), CLR_INVALID);
}

TEST_F(CanvasTest, FocusRectangleDrawnTwiceLeavesNoTrace) {
    fill(bitmap, clYellow);
    canvas.DrawFocusRect(RECT{1, 1, 15, 9});
    EXPECT_LT(countColour(bitmap, RECT{0, 0, 16, 10}, yellow), 160);
    EXPECT_EQ(pixelOf(bitmap, 8, 5), yellow);
    // The focus rectangle is drawn by inverting pixels, so a second identical call restores all
    // 160 yellow pixels.
    canvas.DrawFocusRect(RECT{1, 1, 15, 9});
    EXPECT_EQ(countColour(bitmap, RECT{0, 0, 16, 10}, yellow), 160);
}

TEST_F(CanvasTest, CopyRectCopiesAndStretchesAnotherCanvasWithTheCopyMode) {
    TBitmap source(4, 2);
    fill(source, clRed);
    source.Canvas().SetPixels(0, 0, clBlue);
    // The 4 × 2 source is stretched onto 8 × 4, so each source pixel becomes a 2 × 2 block. The
    // blue (0, 0) fills columns 2 to 3 of rows 2 to 3.
    canvas.CopyRect(RECT{2, 2, 10, 6}, source.Canvas(), RECT{0, 0, 4, 2});
    EXPECT_EQ(row(2), "..bbrrrrrr......");
    EXPECT_EQ(row(5), "..rrrrrrrr......");
    EXPECT_EQ(row(6), "................");

    // NOTSRCCOPY copies the inverse of the source, so red arrives as (0, 255, 255).
    canvas.SetCopyMode(NOTSRCCOPY);
    canvas.CopyRect(RECT{12, 0, 16, 2}, source.Canvas(), RECT{0, 0, 4, 2});
    EXPECT_EQ(pixelOf(bitmap, 13, 1), RGB(0, 255, 255));
}

TEST_F(CanvasTest, ClipRectIsTheDrawableArea) {
    const RECT clip = canvas.ClipRect();
    EXPECT_EQ(clip.right, 16);
    EXPECT_EQ(clip.bottom, 10);
}

// Text is tested on a larger bitmap in a fixed font, so that it has pixels
// enough to tell background from glyphs.
class CanvasTextTest : public testing::Test {
protected:
    // canvas follows bitmap in declaration order, as in CanvasTest. A negative font height asks
    // GDI for a character height of 20 pixels.
    CanvasTextTest() : bitmap(120, 40), canvas(bitmap.Canvas()) {
        fill(bitmap, clYellow);
        canvas.Font().SetName("Arial");
        canvas.Font().SetHeight(-20);
        canvas.Font().SetColor(clBlack);
    }
    TBitmap bitmap;
    TCanvas& canvas;
};

TEST_F(CanvasTextTest, ClearBrushLeavesTheBackgroundAroundTheText) {
    // A solid white brush used first leaves white as the context's
    // background colour; the clear brush must not paint it.
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(RECT{100, 30, 120, 40});
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(2, 2, "Wall");
    const SIZE extent = canvas.TextExtent("Wall");
    const RECT box{2, 2, 2 + extent.cx, 2 + extent.cy};
    // The black ink, no white and more than a third yellow together show that the clear brush
    // painted no background inside the text box.
    EXPECT_GT(countColour(bitmap, box, RGB(0, 0, 0)), 20);
    EXPECT_EQ(countColour(bitmap, box, RGB(255, 255, 255)), 0);
    EXPECT_GT(countColour(bitmap, box, yellow), extent.cx * extent.cy / 3);
    // TextOut moves the pen position to the end of the text, its start x plus the text width.
    EXPECT_EQ(canvas.PenPos().x, 2 + extent.cx);
}

TEST_F(CanvasTextTest, OpaqueBrushFillsTheTextBackground) {
    canvas.Brush().SetColor(clWhite);
    canvas.TextOut(2, 2, "Wall");
    const SIZE extent = canvas.TextExtent("Wall");
    const RECT box{2, 2, 2 + extent.cx, 2 + extent.cy};
    // With an opaque brush the text box has no yellow left, while the pixel just right of it keeps
    // the yellow fill.
    EXPECT_EQ(countColour(bitmap, box, yellow), 0);
    EXPECT_GT(countColour(bitmap, box, white), extent.cx * extent.cy / 3);
    EXPECT_EQ(pixelOf(bitmap, 2 + extent.cx, 2), yellow);
}

TEST_F(CanvasTextTest, TextTakesTheFontColourAndFollowsFontChanges) {
    canvas.Brush().SetStyle(bsClear);
    const int normal = canvas.TextWidth("Wallpaper");
    canvas.Font().SetStyle(fsBold);
    // Each font change is applied at the next measuring call, so bold widens the same string and
    // height -30 makes TextHeight exceed 25.
    EXPECT_GT(canvas.TextWidth("Wallpaper"), normal);
    canvas.Font().SetHeight(-30);
    EXPECT_GT(canvas.TextHeight("W"), 25);

    canvas.Font().SetColor(clRed);
    canvas.TextOut(0, 0, "W");
    EXPECT_GT(countColour(bitmap, RECT{0, 0, 40, 40}, red), 20);
}

TEST_F(CanvasTextTest, TextRectClipsToItsRectangle) {
    canvas.Brush().SetColor(clWhite);
    // The text starts at x = 0, left of the rectangle, so its first glyphs fall outside and are
    // clipped at column 10.
    canvas.TextRect(RECT{10, 5, 30, 30}, 0, 5, "WWWWWWWW");
    // Left of the rectangle lie 10 × 40 = 400 pixels, and right of it 90 × 40. All must stay
    // yellow, while inside, the white brush leaves no yellow.
    EXPECT_EQ(countColour(bitmap, RECT{0, 0, 10, 40}, yellow), 400);
    EXPECT_EQ(countColour(bitmap, RECT{30, 0, 120, 40}, yellow), 90 * 40);
    EXPECT_GT(countColour(bitmap, RECT{10, 5, 30, 30}, RGB(0, 0, 0)), 20);
    EXPECT_EQ(countColour(bitmap, RECT{10, 5, 30, 30}, yellow), 0);
}

TEST_F(CanvasTextTest, DrawTextMeasuresWithCalcRectAndDrawsInItsBox) {
    const std::string text = "Set as Wallpaper";
    RECT measured{0, 0, 1000, 0};
    // DT_CALCRECT only measures. It returns the height and sets measured.right to the width from
    // left = 0, and the bitmap stays fully yellow.
    const int height = canvas.DrawTextEx(text, measured, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(height, canvas.TextHeight(text));
    EXPECT_EQ(measured.right, canvas.TextWidth(text));
    EXPECT_EQ(countColour(bitmap, RECT{0, 0, 120, 40}, yellow), 120 * 40);

    // Right-aligned in a box: nothing on its left, ink near its right edge.
    canvas.Brush().SetStyle(bsClear);
    RECT box{0, 0, 120, 40};
    canvas.DrawTextEx("Wq", box, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    // DT_RIGHT pushes "Wq" against the right edge, so the left 80 columns stay untouched and ink
    // appears in columns 90 to 119.
    EXPECT_EQ(countColour(bitmap, RECT{0, 0, 80, 40}, yellow), 80 * 40);
    EXPECT_GT(countColour(bitmap, RECT{90, 0, 120, 40}, RGB(0, 0, 0)), 20);
}

TEST_F(CanvasTextTest, DrawTextEndEllipsisShortensTextThatDoesNotFit) {
    RECT box{0, 0, 60, 40};
    RECT full = box;
    canvas.DrawTextEx("A long caption that can't fit", full, DT_CALCRECT | DT_SINGLELINE);
    RECT shortened = box;
    canvas.DrawTextEx("A long caption that can't fit", shortened, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_GT(full.right, 60);
    // The full caption measures wider than 60, and with DT_END_ELLIPSIS the same box measures no
    // wider than 60.
    EXPECT_LE(shortened.right, 60);
}

TEST_F(CanvasTextTest, RotatedFontDrawsUpwards) {
    canvas.Brush().SetStyle(bsClear);
    // GDI gives font angles in tenths of a degree, so 900 turns the text to run upwards.
    canvas.Font().SetOrientation(900);
    canvas.TextOut(20, 38, "Wallpaper");
    // These start at the opposite extremes, so the loop shrinks them to the bounds of every
    // non-yellow pixel.
    int top = 40, left = 120, right = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (pixelOf(bitmap, x, y) != yellow) {
                top = std::min(top, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_LT(top, 10);          // the text rises from its origin
    EXPECT_LT(right - left, 30);  // and is narrow
}

TEST(CanvasObjects, FontReplacedWhileSelectedIsFreedOnceTheCanvasLetsGo) {
    TBitmap bitmap(20, 20);
    TCanvas& canvas = bitmap.Canvas();
    canvas.TextOut(0, 0, "x");
    const HFONT first = canvas.Font().Handle();
    canvas.Font().SetHeight(-30);
    // Still selected into the bitmap's context: not deleted yet.
    EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_FONT));
    canvas.TextOut(0, 0, "x");
    EXPECT_EQ(GetCurrentObject(canvas.Handle(), OBJ_FONT), canvas.Font().Handle());
    // The next TextOut selects the new font, after which the old handle is freed. GetObjectType
    // returns 0 for a handle that no longer exists.
    EXPECT_EQ(GetObjectType(first), 0u);
}

TEST(CanvasObjects, DetachingPutsBackTheContextsOwnObjects) {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    {
        TCanvas canvas(dc);
        canvas.Pen().SetColor(clRed);
        canvas.Brush().SetColor(clBlue);
        canvas.Rectangle(0, 0, 5, 5);
        canvas.TextOut(0, 0, "x");
        EXPECT_NE(GetCurrentObject(dc, OBJ_PEN), pen);
        // Detaching selects back the pen, brush and font the context had before the canvas drew.
        // The context stays valid for its creator.
        canvas.SetHandle(nullptr);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
        // With no handle attached, drawing throws instead of using a null context.
        EXPECT_THROW(canvas.Rectangle(0, 0, 5, 5), Exception);
    }
    DeleteDC(dc);
}

TEST(CanvasObjects, DrawingReportsAChange) {
    TBitmap bitmap(4, 4);
    int changes = 0;
    bitmap.Canvas().OnChange = [&](TObject*) { ++changes; };
    bitmap.Canvas().FillRect(RECT{0, 0, 2, 2});
    bitmap.Canvas().SetPixels(3, 3, clRed);
    // Each drawing call, FillRect and SetPixels alike, raises one change on the canvas, giving 2.
    EXPECT_EQ(changes, 2);
}

TEST(CanvasWindow, CanvasOverAWindowsPaintContextDrawsOnTheWindow) {
    harness::TestWindow window(60, 40);
    window.setPainter([](HDC dc, const RECT& client) {
        TCanvas canvas(dc);
        canvas.Brush().SetColor(clLime);
        canvas.FillRect(client);
        canvas.Pen().SetColor(clRed);
        canvas.MoveTo(0, 20);
        canvas.LineTo(30, 20);
        // The canvas is detached before the painter returns, so the paint context gets its own
        // objects back, as in the detaching test.
        canvas.SetHandle(nullptr);
    });
    harness::pumpFor(100);
    const harness::Pixels pixels = harness::captureClient(window.handle());
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels.at(10, 10), RGB(0, 255, 0));
    // The line from x = 0 to 30 leaves out its end point, so (29, 20) is red while (30, 20) keeps
    // the lime fill.
    EXPECT_EQ(pixels.at(29, 20), red);
    EXPECT_EQ(pixels.at(30, 20), RGB(0, 255, 0));
}
