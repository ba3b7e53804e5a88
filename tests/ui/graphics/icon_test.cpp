// Icons: the right image of an .ico file is chosen, drawn through its mask at
// any size, saved and loaded back; damaged files fail cleanly.
#include <gtest/gtest.h>

#include "bitmap_pixels.h"
#include "harness/paths.h"
#include "ui/core/text.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/file_bytes.h"
#include "ui/graphics/icon.h"
#include "ui/graphics/little_endian.h"

using namespace ui;
using graphics_test::countColour;
using graphics_test::fill;
using graphics_test::pixelOf;
using graphics_test::rowText;

namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF yellow = RGB(255, 255, 0);
constexpr COLORREF white = RGB(255, 255, 255);

// A 24-bit icon image of size x size in `colour` whose left half is
// transparent (set in the AND mask, black in the colour bits, which are
// combined with XOR).
std::vector<uint8_t> iconImage(int size, COLORREF colour) {
    // Writes a 40-byte BITMAPINFOHEADER. The height is doubled because an icon image stacks its
    // colour rows and its mask rows under one header.
    std::vector<uint8_t> image;
    ui::AppendLE32(image, 40);
    ui::AppendLE32(image, static_cast<uint32_t>(size));
    ui::AppendLE32(image, static_cast<uint32_t>(size * 2));
    ui::AppendLE16(image, 1);
    ui::AppendLE16(image, 24);
    // Zero-fills the rest of the header (compression, sizes and palette counts), which is what an
    // uncompressed image without a colour table needs.
    image.resize(40, 0);
    // Colour rows are padded to a multiple of four bytes. For 16 pixels the 48 bytes already fit;
    // 17 pixels would give 51, rounded up to 52.
    const size_t colourStride = (static_cast<size_t>(size) * 3 + 3) & ~size_t{3};
    for (int y = 0; y < size; ++y) {
        std::vector<uint8_t> row(colourStride, 0);
        // Only the right half gets colour, written blue, green, red as 24-bit DIBs store it. The
        // left half stays black so the XOR leaves the background as it is.
        for (int x = size / 2; x < size; ++x) {
            row[3 * x] = GetBValue(colour);
            row[3 * x + 1] = GetGValue(colour);
            row[3 * x + 2] = GetRValue(colour);
        }
        image.insert(image.end(), row.begin(), row.end());
    }
    // Mask rows hold one bit per pixel, padded to 32 bits, so 16 and 32 pixels both need 4 bytes
    // per row.
    const size_t maskStride = ((static_cast<size_t>(size) + 31) / 32) * 4;
    for (int y = 0; y < size; ++y) {
        std::vector<uint8_t> row(maskStride, 0);
        // A set bit, counted from the high bit of each byte, marks a transparent pixel. For 16
        // pixels, bits 0 to 7 make the first byte 0xFF.
        for (int x = 0; x < size / 2; ++x) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        image.insert(image.end(), row.begin(), row.end());
    }
    return image;
}

// Builds a whole .ico file: a 6-byte header (reserved, type 1, count), then one 16-byte directory
// entry per image, then the images in the same order.
std::vector<uint8_t> iconFile(const std::vector<std::pair<int, COLORREF>>& images) {
    std::vector<uint8_t> file;
    ui::AppendLE16(file, 0);
    ui::AppendLE16(file, 1);
    ui::AppendLE16(file, static_cast<uint32_t>(images.size()));
    std::vector<uint8_t> data;
    // Image data starts after the header and the directory. With two images that is 6 + 32 = 38,
    // so the 16-pixel image (872 bytes) sits at 38 and the 32-pixel one at 910.
    const size_t first = 6 + 16 * images.size();
    for (const auto& [size, colour] : images) {
        const std::vector<uint8_t> image = iconImage(size, colour);
        // The directory stores width and height in one byte each, so only sizes up to 255 fit. A
        // zero colour count and a zero reserved byte follow.
        file.push_back(static_cast<uint8_t>(size));
        file.push_back(static_cast<uint8_t>(size));
        file.push_back(0);
        file.push_back(0);
        ui::AppendLE16(file, 1);
        ui::AppendLE16(file, 24);
        ui::AppendLE32(file, static_cast<uint32_t>(image.size()));
        // The offset counts from the start of the file, so it adds the bytes of the images already
        // placed.
        ui::AppendLE32(file, static_cast<uint32_t>(first + data.size()));
        data.insert(data.end(), image.begin(), image.end());
    }
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// A 16-pixel red image and a 32-pixel blue one.
std::vector<uint8_t> twoSizes() { return iconFile({{16, red}, {32, blue}}); }

}  // namespace

TEST(Icon, LargestImageIsTakenAndDrawnThroughItsMask) {
    harness::TempFolder folder;
    const std::string path = narrow(folder.path()) + "two.ico";
    writeFileBytes(path, twoSizes());
    TIcon icon;
    icon.LoadFromFile(path);
    ASSERT_FALSE(icon.Empty());
    // Without a display box, the largest image (32 pixels) is chosen.
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.Height(), 32);
    EXPECT_TRUE(icon.Transparent());

    TBitmap target(40, 40);
    fill(target, clYellow);
    target.Canvas().Draw(4, 4, icon);
    // The left 16 columns are masked out and keep the yellow, the right 16 show blue, and a pixel
    // just past the icon is left untouched.
    EXPECT_EQ(countColour(target, RECT{4, 4, 20, 36}, yellow), 16 * 32);
    EXPECT_EQ(countColour(target, RECT{20, 4, 36, 36}, blue), 16 * 32);
    EXPECT_EQ(pixelOf(target, 36, 20), yellow);
}

TEST(Icon, DisplayBoxPicksTheSmallestImageThatCoversIt) {
    const struct {
        int box;
        int size;
        COLORREF colour;
    } cases[] = {{16, 16, red}, {12, 16, red}, {20, 32, blue}, {64, 32, blue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        TIcon icon;
        // The box is set before loading because the image is chosen at load time. A box of 12
        // takes the 16-pixel image, 20 takes 32, and 64, which no image covers, takes the largest.
        icon.SetDisplayBox(c.box, c.box);
        icon.LoadFromStream(twoSizes());
        EXPECT_EQ(icon.Width(), c.size);
        TBitmap target(c.size, c.size);
        target.Canvas().Draw(0, 0, icon);
        // The top-right pixel lies in the opaque half, so its colour tells which image was loaded.
        EXPECT_EQ(pixelOf(target, c.size - 1, 0), c.colour);
    }
}

TEST(Icon, StretchedDrawingScalesImageAndMask) {
    TIcon icon;
    icon.LoadFromStream(iconFile({{16, red}}));
    TBitmap target(64, 64);
    fill(target, clYellow);
    // Stretching 16 pixels to 64 scales by four, so the mask's 8 transparent columns become 32.
    // Image and mask must be scaled together to stay aligned.
    target.Canvas().StretchDraw(RECT{0, 0, 64, 64}, icon);
    EXPECT_EQ(countColour(target, RECT{0, 0, 32, 64}, yellow), 32 * 64);
    EXPECT_EQ(countColour(target, RECT{32, 0, 64, 64}, red), 32 * 64);
}

TEST(Icon, DamagedFilesFailAndKeepTheIcon) {
    std::vector<uint8_t> wrongType = twoSizes();
    // Byte 2 is the low byte of the type field.
    wrongType[2] = 2;  // a cursor file
    std::vector<uint8_t> noImages = twoSizes();
    // Byte 4 is the low byte of the image count.
    noImages[4] = 0;
    std::vector<uint8_t> pastEnd = twoSizes();
    pastEnd.resize(pastEnd.size() - 10);
    std::vector<uint8_t> offsetOut = twoSizes();
    // Byte 21 is the top byte of the first entry's offset (the entry starts at 6 and its offset
    // field at 12 within it), so the offset becomes at least 0x7F000000.
    offsetOut[6 + 12 + 3] = 0x7F;
    // Image headers whose sizes lie about the rows that follow: the platform
    // reads the rows by them alone (a huge height was seen to crash it).
    const size_t image = iconFile({{16, red}})[18];  // the one image's offset
    // The single image starts at 6 + 16 = 22, which the low byte at 18 holds in full. Within the
    // image header, width is at bytes 4 to 7, height at 8 to 11 and the bit count at 14.
    std::vector<uint8_t> hugeHeight = iconFile({{16, red}});
    hugeHeight[image + 11] = 0x20;  // height 0x20000020
    std::vector<uint8_t> wideRows = iconFile({{16, red}});
    wideRows[image + 5] = 0x01;  // width 272 with rows for 16
    std::vector<uint8_t> bigTable = iconFile({{16, red}});
    bigTable[image + 14] = 8;  // 8 bits a pixel: a 1 KB colour table that isn't there
    const struct {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"empty", {}}, {"cursor", wrongType}, {"no images", noImages}, {"image cut short", pastEnd},
        {"image offset outside", offsetOut}, {"image height past its rows", hugeHeight},
        {"image width past its rows", wideRows}, {"colour table past the image", bigTable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TIcon icon;
        icon.LoadFromStream(iconFile({{16, red}}));
        // Each damaged stream must throw, and the earlier 16-pixel image must still be there
        // afterwards, so loading has to validate before it replaces the current icon.
        EXPECT_THROW(icon.LoadFromStream(c.file), Exception);
        EXPECT_EQ(icon.Width(), 16);
        EXPECT_FALSE(icon.Empty());
    }
}

TEST(Icon, SavedIconLoadsBackTheSame) {
    // An icon that was loaded saves its file.
    TIcon loaded;
    // A loaded icon keeps its file bytes, so saving gives back exactly what was read.
    loaded.LoadFromStream(twoSizes());
    std::vector<uint8_t> stream;
    loaded.SaveToStream(stream);
    EXPECT_EQ(stream, twoSizes());

    // An icon made from bitmaps saves its one image.
    TBitmap colour(16, 16), mask(16, 16);
    fill(colour, clBlue);
    // The colour bits are black where the mask will be white, so the XOR step lets the background
    // show through unchanged.
    colour.Canvas().Brush().SetColor(clBlack);
    colour.Canvas().FillRect(RECT{0, 0, 16, 8});
    fill(mask, clBlack);
    mask.Canvas().Brush().SetColor(clWhite);
    mask.Canvas().FillRect(RECT{0, 0, 16, 8});  // the top half transparent
    ICONINFO info{TRUE, 0, 0, nullptr, nullptr};
    // An icon mask must be monochrome, so the black-and-white mask bitmap is copied into a one-bit
    // bitmap. White becomes set bits, which mark transparent pixels.
    HBITMAP monoMask = CreateBitmap(16, 16, 1, 1, nullptr);
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, monoMask);
        BitBlt(dc, 0, 0, 16, 16, mask.Canvas().Handle(), 0, 0, SRCCOPY);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    info.hbmMask = monoMask;
    info.hbmColor = colour.Handle();
    TIcon made;
    made.SetHandle(CreateIconIndirect(&info));
    // CreateIconIndirect makes its own copies of the bitmaps, so the mask can be deleted here
    // while the colour bitmap stays with its TBitmap.
    DeleteObject(monoMask);
    ASSERT_FALSE(made.Empty());
    // The vector is reused, so saving must replace its contents. Bytes appended after the two-size
    // icon would reload as a 32-pixel icon.
    made.SaveToStream(stream);
    TIcon reloaded;
    reloaded.LoadFromStream(stream);
    EXPECT_EQ(reloaded.Width(), 16);
    TBitmap target(16, 16);
    fill(target, clYellow);
    target.Canvas().Draw(0, 0, reloaded);
    EXPECT_EQ(countColour(target, RECT{0, 0, 16, 8}, yellow), 16 * 8);
    EXPECT_EQ(countColour(target, RECT{0, 8, 16, 16}, blue), 16 * 8);

    // An empty icon has nothing to save, so saving it throws.
    EXPECT_THROW(TIcon().SaveToStream(stream), Exception);
}

TEST(Icon, SystemIconsAreCopiedAtTheRequestedSize) {
    TIcon icon;
    // A null module loads a stock system icon at the default icon size given by the system
    // metrics.
    icon.LoadFromResourceID(nullptr, 32512);  // IDI_APPLICATION
    EXPECT_EQ(icon.Width(), GetSystemMetrics(SM_CXICON));
    // The third argument requests that size instead.
    icon.LoadFromResourceID(nullptr, 32512, 16);
    EXPECT_EQ(icon.Width(), 16);
    // The icon is our own copy: giving it up and destroying it is allowed.
    HICON own = icon.ReleaseHandle();
    // Releasing hands ownership of the handle to the caller and leaves the TIcon empty.
    EXPECT_TRUE(icon.Empty());
    EXPECT_TRUE(DestroyIcon(own));

    // A missing resource throws rather than leaving an empty icon.
    EXPECT_THROW(icon.LoadFromResourceName(GetModuleHandleW(nullptr), "NO_SUCH_ICON"), Exception);
}

TEST(Icon, AssignMakesAnIndependentCopy) {
    TIcon original;
    original.LoadFromStream(twoSizes());
    TIcon copy;
    copy.Assign(original);
    // Assign makes a new handle, so clearing the original must not affect how the copy draws.
    EXPECT_NE(copy.Handle(), original.Handle());
    EXPECT_EQ(copy.Width(), 32);
    original.SetHandle(nullptr);
    EXPECT_TRUE(original.Empty());
    TBitmap target(32, 32);
    target.Canvas().Draw(0, 0, copy);
    EXPECT_EQ(pixelOf(target, 31, 0), blue);
}

TEST(Icon, BitmapAssignedFromAnIconHoldsItOnWhite) {
    TIcon icon;
    icon.LoadFromStream(iconFile({{16, red}}));
    TBitmap bitmap;
    bitmap.Assign(icon);
    ASSERT_EQ(bitmap.Width(), 16);
    // The transparent left half becomes white, because a bitmap has no mask to keep it.
    EXPECT_EQ(rowText(bitmap, 5, {{white, '.'}, {red, 'r'}}), "........rrrrrrrr");
}
