// TSlider as the main window uses it (191 x 8, Maximum 80, its own
// pictures): drags map the pointer to positions, the program's changes clamp
// without reporting, the thumb is drawn where the scale puts it, the pressed
// frame shows while a button is held and the cursor stays inside.
#include "controls/decor/slider.h"

#include <gtest/gtest.h>

#include <memory>

#include "harness/input.h"
#include "harness/pump.h"
#include "ui/graphics/bitmap_pixels.h"
#include "ui/graphics/canvas.h"
#include "ui/stdctrls/test_form.h"

using namespace vorn;
using graphics_test::pixelOf;
using stdctrls_test::TestForm;

namespace {

// The edge colours of the built-in thumb's normal and pressed frames.
constexpr COLORREF kNormalEdge = RGB(0x09, 0x3B, 0x90);
constexpr COLORREF kPressedEdge = RGB(0x00, 0x20, 0x60);

struct SliderFixture : ::testing::Test {
    TestForm f;
    TSlider* slider = nullptr;
    int changed = 0, begun = 0, stopped = 0;
    void SetUp() override {
        slider = ui::Create<TSlider>(f.form);
        slider->SetParent(f.form);
        // With AutoSize off, SetBounds keeps 191 x 8 instead of taking the size of the built-in
        // pictures.
        slider->SetAutoSize(false);
        slider->SetBounds(23, 17, 191, 8);
        slider->SetMaximum(80);
        slider->OnChanged = [this](ui::TObject* sender) {
            EXPECT_EQ(sender, slider);
            ++changed;
        };
        slider->OnBeginChange = [this](ui::TObject*) { ++begun; };
        slider->OnStopChanged = [this](ui::TObject*) { ++stopped; };
        harness::pumpFor(30);
    }
    // A failed test could leave the cursor confined to the slider. Clearing the clip here frees it
    // for later tests.
    void TearDown() override { ClipCursor(nullptr); }
    HWND window() { return slider->Handle(); }
    // The MK_LBUTTON flag makes the move count as a drag. Without it, a move does not change the
    // position.
    void drag(int x, int y) { harness::mouseMove(window(), x, y, MK_LBUTTON); }
    std::unique_ptr<ui::TBitmap> render() {
        auto bitmap = std::make_unique<ui::TBitmap>(slider->Width(), slider->Height());
        slider->PaintTo(bitmap->Canvas().Handle(), 0, 0);
        return bitmap;
    }
};

}  // namespace

TEST_F(SliderFixture, DraggingMapsThePointerToPositionsAndReportsEachMove) {
    // The travel is the width minus the 26-pixel thumb, spread over Maximum: 165 / 80 = 2.0625
    // pixels per position.
    EXPECT_DOUBLE_EQ(slider->Scale(), (191.0 - 26) / 80);
    // x 13 is the middle of the 26-pixel thumb when it is at position 0.
    harness::mouseDown(window(), 13, 4);
    EXPECT_EQ(begun, 1);
    struct Step {
        int x, y;
        int position;
    };
    // The position is (x - 13) / 2.0625, rounded and then clamped to 0..80. For example, x 60
    // gives 47 / 2.0625 = 22.79, so 23.
    const Step steps[] = {
        {14, 4, 0},                // 1 / 2.0625 rounds to 0
        {95, 4, 40},               // 82 / 2.0625 = 39.76
        {95, 4, 40},               // no change, still reported
        {178, 4, 80},              // the far end
        {400, 4, 80},              // beyond it: clamped
        {0, 4, 0},                 // a jump back to the start gives 0, like the far end gives 80
        {178, 4, 80}, {13, 4, 0},  // the thumb's centre at the start
        {60, 20, 23},              // once dragging, the pointer may leave the thumb's band
    };
    int expectedChanges = 0;
    for (const Step& s : steps) {
        drag(s.x, s.y);
        // Every drag move fires OnChanged, even when the position stays the same.
        ++expectedChanges;
        EXPECT_EQ(slider->Position(), s.position) << "x " << s.x;
        EXPECT_EQ(changed, expectedChanges) << "x " << s.x;
    }
    harness::mouseUp(window(), 60, 20);
    EXPECT_EQ(stopped, 1);
    drag(120, 4);
    EXPECT_EQ(slider->Position(), 23) << "no drag after the release";
}

TEST_F(SliderFixture, ADragMustStartOnTheThumbsBand) {
    harness::mouseDown(window(), 13, 4);
    drag(100, 9);
    EXPECT_EQ(slider->Position(), 0) << "y 9 is below the 8-pixel thumb";
    EXPECT_EQ(changed, 0);
    drag(100, 8);
    // This gives (100 - 13) / 2.0625 = 42.18, so 42.
    EXPECT_EQ(slider->Position(), 42) << "the band's edge counts";
    harness::mouseUp(window(), 100, 8);
    harness::mouseDown(window(), 13, 4);
    harness::mouseMove(window(), 150, 4);  // no button held
    EXPECT_EQ(slider->Position(), 42);
    harness::mouseUp(window(), 150, 4);
}

TEST_F(SliderFixture, ProgramChangesClampAndNeverReport) {
    struct Case {
        int set;
        int expected;
    };
    // Values above Maximum clamp to it, and values below 0 clamp to 0.
    for (const Case& c : {Case{200, 80}, Case{-5, 0}, Case{33, 33}}) {
        slider->SetPosition(c.set);
        EXPECT_EQ(slider->Position(), c.expected) << c.set;
    }
    slider->SetMaximum(20);
    EXPECT_EQ(slider->Position(), 20) << "lowering Maximum lowers Position";
    // A Maximum of 0 is raised to 1 to avoid dividing the travel by 0. Position is then clamped to
    // 1.
    slider->SetMaximum(0);
    EXPECT_EQ(slider->Maximum(), 1) << "the travel is divided by Maximum";
    EXPECT_EQ(slider->Position(), 1);
    // None of these program changes fired OnChanged.
    EXPECT_EQ(changed, 0);
}

TEST_F(SliderFixture, ThumbIsDrawnWhereTheScalePutsIt) {
    slider->SetPosition(40);
    EXPECT_EQ(slider->ThumbOrigin().x, 82) << "40 x 2.0625 = 82.5 rounds to even";
    auto painted = render();
    EXPECT_EQ(pixelOf(*painted, 82, 3), kNormalEdge);
    // The thumb's right edge is 82 + 25 = 107, so it spans 26 pixels.
    EXPECT_EQ(pixelOf(*painted, 107, 3), kNormalEdge) << "the thumb is 26 wide, unscaled";
    EXPECT_NE(pixelOf(*painted, 81, 3), kNormalEdge);
    EXPECT_NE(pixelOf(*painted, 108, 3), kNormalEdge);
    slider->SetPosition(80);
    // 80 x 2.0625 = 165, and 165 + 25 = 190, the last column of the 191-pixel control.
    EXPECT_EQ(pixelOf(*render(), 190, 3), kNormalEdge) << "the end position touches the right edge";
}

TEST_F(SliderFixture, PressedFrameAndConfinedCursorWhileAButtonIsHeld) {
    harness::mouseDown(window(), 13, 4);
    EXPECT_TRUE(slider->ThumbPressed());
    EXPECT_EQ(pixelOf(*render(), 0, 3), kPressedEdge);
    RECT clip{};
    GetClipCursor(&clip);
    RECT expected{0, 0, 191, 8};
    // Two POINTs turn the client rectangle into screen coordinates, the form that GetClipCursor
    // reports.
    MapWindowPoints(window(), nullptr, reinterpret_cast<POINT*>(&expected), 2);
    EXPECT_TRUE(EqualRect(&clip, &expected)) << clip.left << "," << clip.top << " " << clip.right << "," << clip.bottom;
    EXPECT_EQ(GetCapture(), window());

    harness::mouseUp(window(), 13, 4);
    EXPECT_FALSE(slider->ThumbPressed());
    EXPECT_EQ(pixelOf(*render(), 0, 3), kNormalEdge);
    GetClipCursor(&clip);
    EXPECT_FALSE(EqualRect(&clip, &expected)) << "the cursor is free again";
    EXPECT_NE(GetCapture(), window());
}

TEST_F(SliderFixture, LosingTheCaptureEndsTheDragAndFreesTheCursor) {
    harness::mouseDown(window(), 13, 4);
    // Taking the capture away from the slider must end the drag as a release would, firing
    // OnStopChanged and freeing the cursor.
    SetCapture(f.window());
    EXPECT_FALSE(slider->ThumbPressed());
    EXPECT_EQ(stopped, 1);
    RECT clip{};
    GetClipCursor(&clip);
    EXPECT_GT(clip.right - clip.left, 191);
    ReleaseCapture();
}

TEST_F(SliderFixture, PicturesSetTheSizeAndTheScale) {
    ui::TBitmap ruler(100, 20), thumb(40, 10);
    slider->SetImageRuler(ruler);
    EXPECT_EQ(slider->Width(), 191) << "AutoSize is off";
    slider->SetAutoSize(true);
    EXPECT_EQ(slider->Width(), 100);
    EXPECT_EQ(slider->Height(), 20);
    slider->SetImageThumb(thumb);
    // Scale (100 - 20) / 80 = 1 shows the 40-wide thumb picture counts as 20 wide, half its width.
    EXPECT_DOUBLE_EQ(slider->Scale(), (100.0 - 20) / 80);
    slider->SetPosition(80);
    EXPECT_EQ(slider->ThumbOrigin().x, 80);
    EXPECT_EQ(slider->ThumbOrigin().y, 5) << "centred across: (20 - 10) / 2";

    slider->SetHorizontal(false);
    // Vertical travel is the height 20 minus the frame's 10. The thumb is now centred across the
    // width: (100 - 20) / 2 = 40.
    EXPECT_DOUBLE_EQ(slider->Scale(), (20.0 - 10) / 80);
    EXPECT_EQ(slider->ThumbOrigin().x, 40);
    EXPECT_EQ(slider->ThumbOrigin().y, 10);
}

TEST_F(SliderFixture, AVerticalSliderDragsAlongItsHeight) {
    slider->SetHorizontal(false);
    slider->SetBounds(23, 17, 8, 191);
    ui::TBitmap thumb(16, 26);  // two 8 x 26 frames
    slider->SetImageThumb(thumb);
    EXPECT_DOUBLE_EQ(slider->Scale(), (191.0 - 26) / 80);
    harness::mouseDown(window(), 4, 13);
    drag(9, 95);
    EXPECT_EQ(slider->Position(), 0) << "x 9 is beside the 8-pixel thumb";
    // (95 - 13) / 2.0625 = 39.76 rounds to 40. The move at x 9 was ignored, so this is the only
    // change.
    drag(4, 95);
    EXPECT_EQ(slider->Position(), 40);
    EXPECT_EQ(changed, 1);
    harness::mouseUp(window(), 4, 95);
    EXPECT_EQ(slider->ThumbOrigin().y, 82);
    EXPECT_EQ(slider->ThumbOrigin().x, 0);
}

TEST(SliderPictures, TheBuiltInPicturesAreTheResourcesSliderRulerAndSliderThumb) {
    TestForm f;
    auto* slider = ui::Create<TSlider>(f.form);
    // Without pictures set, the default size matches the ruler resource, 191 x 11.
    EXPECT_EQ(slider->Width(), 191);
    EXPECT_EQ(slider->Height(), 11);
    struct Case {
        const char* name;
        ui::TBitmap* used;
        int width, height;
    };
    for (const Case& c :
         {Case{"SliderRULER", &slider->ImageRuler(), 191, 11}, Case{"SliderTHUMB", &slider->ImageThumb(), 52, 8}}) {
        SCOPED_TRACE(c.name);
        ui::TBitmap byName;
        byName.LoadFromResourceName(GetModuleHandleW(nullptr), c.name);
        ASSERT_EQ(byName.Width(), c.width);
        ASSERT_EQ(byName.Height(), c.height);
        ASSERT_EQ(c.used->Width(), c.width);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) ASSERT_EQ(pixelOf(*c.used, x, y), pixelOf(byName, x, y));
    }
}
