// TImage: the placement rule (stretch, proportional, centre) as a table of
// picture and box sizes, the picture painted where the rule puts it and
// repainted when it changes, transparency, automatic size, and the box size
// handed to a JPEG picture before it loads so it is decoded small.
#include <windows.h>

#include <gtest/gtest.h>

#include "harness/paths.h"
#include "harness/screen.h"
#include "harness/wait.h"
#include "test_form.h"
#include "ui/core/text.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/jpeg_writer.h"
#include "ui/stdctrls/image.h"

using namespace ui;
using namespace harness;
using stdctrls_test::TestForm;

namespace {

constexpr TColor kFormColour = RGBColor(0x20, 0x30, 0xB0);

// A BMP file of one colour with, when `key` is given, a frame of `key`
// around it (the bottom-left pixel is then the key colour).
std::string writeBitmap(const TempFolder& folder, const wchar_t* name, int width, int height, TColor fill,
                        TColor key = clNone) {
    TBitmap bitmap(width, height);
    bitmap.Canvas().Brush().SetColor(key == clNone ? fill : key);
    bitmap.Canvas().FillRect({0, 0, width, height});
    if (key != clNone) {
        bitmap.Canvas().Brush().SetColor(fill);
        bitmap.Canvas().FillRect({width / 4, height / 4, width - width / 4, height - height / 4});
    }
    const std::string path = narrow(folder.path() + name);
    bitmap.SaveToFile(path);
    return path;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string text(const RECT& r) { return Format("{%ld,%ld,%ld,%ld}", r.left, r.top, r.right, r.bottom); }

}  // namespace

TEST(Image, PlacementFollowsStretchProportionalAndCenter) {
    struct Case {
        SIZE picture, box;
        bool stretch, proportional, center;
        RECT expected;
    };
    const Case cases[] = {
        // A wallpaper in the browser's preview box: shrunk to the width, centred.
        {{1920, 1200}, {190, 127}, false, true, true, {0, 4, 190, 123}},
        {{1920, 1200}, {190, 127}, false, true, false, {0, 0, 190, 119}},
        // A tall picture meets the box's height first.
        {{50, 200}, {190, 127}, false, true, true, {79, 0, 111, 127}},
        // Smaller than the box: proportional alone keeps its size ...
        {{100, 50}, {190, 127}, false, true, false, {0, 0, 100, 50}},
        {{100, 50}, {190, 127}, false, true, true, {45, 38, 145, 88}},
        // ... stretched as well, it grows to fit.
        {{100, 50}, {190, 127}, true, true, false, {0, 0, 190, 95}},
        {{100, 50}, {190, 127}, true, true, true, {0, 16, 190, 111}},
        // An exact fit in height is not too large.
        {{127, 127}, {190, 127}, false, true, true, {31, 0, 158, 127}},
        // Stretched without proportions: the whole box.
        {{1920, 1200}, {190, 127}, true, false, true, {0, 0, 190, 127}},
        // Neither: its own size, centred or at the corner.
        {{1920, 1200}, {190, 127}, false, false, false, {0, 0, 1920, 1200}},
        {{1920, 1200}, {190, 127}, false, false, true, {-865, -536, 1055, 664}},
        // Nothing to place.
        {{0, 0}, {190, 127}, true, true, true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const RECT got = TImage::PlacePicture(c.picture, c.box, c.stretch, c.proportional, c.center);
        EXPECT_TRUE(sameRect(got, c.expected))
            << c.picture.cx << "x" << c.picture.cy << " in " << c.box.cx << "x" << c.box.cy << " stretch "
            << c.stretch << " proportional " << c.proportional << " center " << c.center << ": got " << text(got)
            << ", expected " << text(c.expected);
    }
}

TEST(Image, PicturePaintsWhereItIsPlacedAndAChangeRepaints) {
    TempFolder folder;
    const std::string red = writeBitmap(folder, L"red.bmp", 40, 20, clRed);
    const std::string lime = writeBitmap(folder, L"lime.bmp", 20, 40, clLime);
    TestForm f(300, 200, kFormColour);
    auto* image = new TImage(f.form);
    image->SetBounds(20, 30, 100, 100);
    image->SetStretch(true);
    image->SetProportional(true);
    image->SetCenter(true);
    image->SetParent(f.form);
    image->Picture().LoadFromFile(red);

    // 40 x 20 stretched proportionally into 100 x 100: 100 x 50, 25 down.
    Pixels p = captureClient(f.window());
    EXPECT_EQ(stdctrls_test::countColour(p, {20, 55, 120, 105}, RGB(255, 0, 0)), 100 * 50);
    EXPECT_EQ(stdctrls_test::countColour(p, {20, 30, 120, 55}, ColorToRGB(kFormColour)), 100 * 25);
    EXPECT_EQ(stdctrls_test::countColour(p, {20, 105, 120, 130}, ColorToRGB(kFormColour)), 100 * 25);

    // A new picture shows on the screen without anyone asking for a paint,
    // and the parts the old one covered are the parent's again.
    image->Picture().LoadFromFile(lime);
    pumpFor(100);
    POINT origin{0, 0};
    ClientToScreen(f.window(), &origin);
    p = captureScreen({origin.x, origin.y, origin.x + 300, origin.y + 200});
    EXPECT_EQ(stdctrls_test::countColour(p, {45, 30, 95, 130}, RGB(0, 255, 0)), 50 * 100);
    EXPECT_EQ(stdctrls_test::countColour(p, {20, 55, 45, 105}, ColorToRGB(kFormColour)), 25 * 50);
    EXPECT_EQ(stdctrls_test::countColour(p, {20, 30, 120, 130}, RGB(255, 0, 0)), 0);
}

TEST(Image, TransparentPictureLetsTheParentShowThroughItsKeyColour) {
    TempFolder folder;
    const std::string framed = writeBitmap(folder, L"framed.bmp", 40, 40, clRed, clFuchsia);
    TestForm f(300, 200, kFormColour);
    auto* image = new TImage(f.form);
    image->SetBounds(10, 10, 40, 40);
    image->SetParent(f.form);
    image->Picture().LoadFromFile(framed);
    Pixels p = captureClient(f.window());
    EXPECT_EQ(stdctrls_test::countColour(p, {10, 10, 50, 50}, RGB(255, 0, 255)), 40 * 40 - 20 * 20);

    image->SetTransparent(true);
    EXPECT_TRUE(image->Picture().Graphic()->Transparent());
    p = captureClient(f.window());
    EXPECT_EQ(stdctrls_test::countColour(p, {10, 10, 50, 50}, RGB(255, 0, 255)), 0);
    EXPECT_EQ(stdctrls_test::countColour(p, {10, 10, 50, 50}, ColorToRGB(kFormColour)), 40 * 40 - 20 * 20);
    EXPECT_EQ(stdctrls_test::countColour(p, {20, 20, 40, 40}, RGB(255, 0, 0)), 20 * 20);

    // A picture loaded later is transparent too.
    image->Picture().LoadFromFile(framed);
    EXPECT_TRUE(image->Picture().Graphic()->Transparent());
}

TEST(Image, AutoSizeTakesThePicturesSize) {
    TempFolder folder;
    const std::string path = writeBitmap(folder, L"small.bmp", 33, 17, clRed);
    TestForm f;
    auto* image = new TImage(f.form);
    image->SetParent(f.form);
    image->SetAutoSize(true);
    image->Picture().LoadFromFile(path);
    EXPECT_EQ(image->Width(), 33);
    EXPECT_EQ(image->Height(), 17);
}

TEST(Image, AScaledImageHasItsJpegDecodedForItsBox) {
    TempFolder folder;
    const std::wstring path = folder.path() + L"\u0444\u043e\u0442\u043e.jpg";
    const std::vector<uint8_t> jpeg = jpegtest::encodeJpeg(jpegtest::solidParams(1600, 1200, {200, 40, 40}));
    {
        FILE* file = _wfopen(path.c_str(), L"wb");
        ASSERT_NE(file, nullptr);
        fwrite(jpeg.data(), 1, jpeg.size(), file);
        fclose(file);
    }
    TestForm f;
    auto* preview = new TImage(f.form);
    preview->SetBounds(0, 0, 190, 127);
    preview->SetProportional(true);
    preview->SetCenter(true);
    preview->SetParent(f.form);
    preview->Picture().LoadFromFile(narrow(path));
    // Decoded at 1/8 (200 x 150 still covers the box), not 1600 x 1200.
    EXPECT_LE(preview->Picture().Width(), 200);
    EXPECT_GE(preview->Picture().Width(), 190);
    const RECT place = preview->DestRect();
    EXPECT_EQ(place.right - place.left, 169);
    EXPECT_EQ(place.bottom - place.top, 127);

    // Shown at its own size it keeps every pixel.
    auto* full = new TImage(f.form);
    full->SetBounds(0, 0, 190, 127);
    full->SetParent(f.form);
    full->Picture().LoadFromFile(narrow(path));
    EXPECT_EQ(full->Picture().Width(), 1600);

    // Resizing a scaled image changes the box for the next load.
    preview->SetBounds(0, 0, 760, 508);
    preview->Picture().LoadFromFile(narrow(path));
    EXPECT_GE(preview->Picture().Width(), 760);
    EXPECT_LT(preview->Picture().Width(), 1600);
}
