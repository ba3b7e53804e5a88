// The 24-bit bitmap: rows in memory and the canvas show the same pixels, BMP
// files of every kind load (and damaged ones fail cleanly), saved files load
// back unchanged, and transparent drawing leaves out the key colour.
#include <gtest/gtest.h>

#include <cstring>

#include "bitmap_pixels.h"
#include "harness/paths.h"
#include "harness/screen.h"
#include "ui/core/text.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/file_bytes.h"
#include "ui/graphics/little_endian.h"

using namespace ui;
using graphics_test::countColour;
using graphics_test::fill;
using graphics_test::pixelOf;
using graphics_test::rowText;

namespace {

// Each constant is the COLORREF that pixelOf returns for that colour. Fuchsia is the key colour in
// the transparency tests.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF yellow = RGB(255, 255, 0);
constexpr COLORREF fuchsia = RGB(255, 0, 255);

// A BITMAPINFOHEADER-style header of `size` bytes (40, 108 or 124); the
// masks go into the larger ones.
std::vector<uint8_t> infoHeader(int width, int height, int bitCount, uint32_t compression, uint32_t imageSize = 0,
                                uint32_t coloursUsed = 0, uint32_t size = 40,
                                std::initializer_list<uint32_t> masks = {}) {
    // Fields are written in BITMAPINFOHEADER order: header size, width, height, one plane, bit
    // count, compression, image size, two zero resolutions, colours used, zero colours important,
    // then any masks.
    std::vector<uint8_t> h;
    ui::AppendLE32(h, size);
    ui::AppendLE32(h, static_cast<uint32_t>(width));
    // A negative height is stored as its two's-complement value, which makes the rows top-down, as
    // the "24 bits top-down" case uses.
    ui::AppendLE32(h, static_cast<uint32_t>(height));
    ui::AppendLE16(h, 1);
    ui::AppendLE16(h, static_cast<uint32_t>(bitCount));
    ui::AppendLE32(h, compression);
    ui::AppendLE32(h, imageSize);
    ui::AppendLE32(h, 0);
    ui::AppendLE32(h, 0);
    ui::AppendLE32(h, coloursUsed);
    ui::AppendLE32(h, 0);
    for (uint32_t mask : masks) ui::AppendLE32(h, mask);
    // resize pads the larger headers with zeros after the masks. For a size below 40 it cuts the
    // header short: size 20 keeps only the first 20 of the 40 bytes, as the "unknown header size"
    // case needs.
    h.resize(size, 0);
    return h;
}

// The 12-byte OS/2 core header has 16-bit width and height and no compression field. Its colour
// table takes three bytes per entry, so the core case passes six bytes for two colours.
std::vector<uint8_t> coreHeader(int width, int height, int bitCount) {
    std::vector<uint8_t> h;
    ui::AppendLE32(h, 12);
    ui::AppendLE16(h, static_cast<uint32_t>(width));
    ui::AppendLE16(h, static_cast<uint32_t>(height));
    ui::AppendLE16(h, 1);
    ui::AppendLE16(h, static_cast<uint32_t>(bitCount));
    return h;
}

// A BMP file: file header, then the header, colour table (or masks) and
// pixel bytes as given.
std::vector<uint8_t> bmpFile(const std::vector<uint8_t>& header, const std::vector<uint8_t>& table,
                             const std::vector<uint8_t>& bits) {
    // The 14-byte file header is "BM", the total size, four reserved zero bytes and the pixel
    // offset. For valid24 the offset is 14 + 40 + 0 = 54 and the size is 54 + 16 = 70, so the
    // offset field sits at bytes 10 to 13.
    std::vector<uint8_t> file{'B', 'M'};
    const uint32_t offset = static_cast<uint32_t>(14 + header.size() + table.size());
    ui::AppendLE32(file, offset + static_cast<uint32_t>(bits.size()));
    ui::AppendLE32(file, 0);
    ui::AppendLE32(file, offset);
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), table.begin(), table.end());
    file.insert(file.end(), bits.begin(), bits.end());
    return file;
}

// Each colour becomes four bytes in RGBQUAD order (blue, green, red, then a zero byte), so a table
// of n colours is 4n bytes.
std::vector<uint8_t> quads(std::initializer_list<COLORREF> colours) {
    std::vector<uint8_t> table;
    for (COLORREF c : colours) table.insert(table.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
    return table;
}

// concat lets a test place several byte groups, such as three bit-field masks, where the colour
// table goes.
std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A valid 2 x 2 24-bit file: top row red, green; bottom row blue, white.
std::vector<uint8_t> valid24() {
    // Each row holds two 3-byte pixels padded to a 4-byte boundary, so 6 + 2 = 8 bytes per row and
    // 16 in all.
    return bmpFile(infoHeader(2, 2, 24, BI_RGB), {},
                   {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,  // bottom row (first in the file)
                    0, 0, 0xFF, 0, 0xFF, 0, 0, 0});
}

}  // namespace

// A new bitmap is white and 24-bit. Its rows are padded to four bytes, so 5 pixels × 3 = 15 bytes
// round up to 16.
TEST(Bitmap, RowsAreTopDownAndShareTheirPixelsWithTheCanvas) {
    TBitmap bitmap(5, 3);
    EXPECT_EQ(bitmap.BytesPerLine(), 16);
    EXPECT_EQ(countColour(bitmap, RECT{0, 0, 5, 3}, white), 15);

    uint8_t* row = bitmap.ScanLine(1);
    row[3 * 2 + 0] = 0;  // blue, green, red
    row[3 * 2 + 1] = 0;
    row[3 * 2 + 2] = 255;
    // A byte written through ScanLine is seen at once by the canvas, so rows and canvas share one
    // block of pixels.
    EXPECT_EQ(bitmap.Canvas().Pixels(2, 1), red);

    bitmap.Canvas().Brush().SetColor(clBlue);
    bitmap.Canvas().FillRect(RECT{0, 0, 5, 1});
    // FillRect covered only row 0, so row 1 still shows the red pixel written to memory at x = 2.
    EXPECT_EQ(rowText(bitmap, 0, {{blue, 'b'}, {white, '.'}, {red, 'r'}}), "bbbbb");
    EXPECT_EQ(rowText(bitmap, 1, {{blue, 'b'}, {white, '.'}, {red, 'r'}}), "..r..");

    // Pixels written to memory show where the bitmap is drawn.
    TBitmap target(5, 3);
    target.Canvas().Draw(0, 0, bitmap);
    EXPECT_EQ(pixelOf(target, 2, 1), red);
    EXPECT_EQ(pixelOf(target, 4, 0), blue);

    // Valid rows are 0 to 2 for a height of 3, so row 3 and row -1 must both throw rather than
    // return a pointer outside the pixels.
    EXPECT_THROW(bitmap.ScanLine(3), Exception);
    EXPECT_THROW(bitmap.ScanLine(-1), Exception);
}

TEST(Bitmap, ResizingKeepsTheSharedAreaAndWhitensTheRest) {
    TBitmap bitmap(3, 3);
    fill(bitmap, clRed);
    // Going from 3 × 3 to 5 × 2 keeps the 3 × 2 overlap red and makes the two new columns white,
    // hence "rrr..".
    bitmap.SetSize(5, 2);
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(rowText(bitmap, 1, {{red, 'r'}, {white, '.'}}), "rrr..");
    // The canvas follows the new picture.
    bitmap.Canvas().SetPixels(4, 1, clBlue);
    EXPECT_EQ(pixelOf(bitmap, 4, 1), blue);

    // Setting one dimension to zero empties the whole picture, so the width drops to 0 and no GDI
    // handle remains.
    bitmap.SetHeight(0);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Handle(), nullptr);
    EXPECT_THROW(TBitmap(-1, 4), Exception);
}

// Only real changes count. A second SetSize to the same 4 × 4 adds nothing, FillRect adds one, and
// SetTransparent and SetTransparentColor add one each, giving 1, 2, then 4.
TEST(Bitmap, ChangesAreReported) {
    TBitmap bitmap;
    int changes = 0;
    bitmap.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &bitmap);
        ++changes;
    };
    bitmap.SetSize(4, 4);
    bitmap.SetSize(4, 4);
    EXPECT_EQ(changes, 1);
    bitmap.Canvas().FillRect(RECT{0, 0, 2, 2});
    EXPECT_EQ(changes, 2);
    bitmap.SetTransparent(true);
    bitmap.SetTransparentColor(clRed);
    EXPECT_EQ(changes, 4);
}

TEST(Bitmap, HandleIsFreeToBeSelectedElsewhere) {
    TBitmap bitmap(4, 4);
    bitmap.Canvas().SetPixels(1, 1, clRed);
    HDC dc = CreateCompatibleDC(nullptr);
    // A GDI bitmap can be selected into only one device context at a time. SelectObject returning
    // non-null shows the bitmap's own canvas was not holding it at that moment.
    HGDIOBJ previous = SelectObject(dc, bitmap.Handle());
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(GetPixel(dc, 1, 1), red);
    // The previous object is selected back before DeleteDC so the context is not destroyed while
    // the bitmap is still in it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    // And the canvas works again afterwards.
    bitmap.Canvas().SetPixels(2, 2, clBlue);
    EXPECT_EQ(pixelOf(bitmap, 2, 2), blue);
}

TEST(Bitmap, AssignCopiesPixelsAndTransparencyDeeply) {
    TBitmap original(3, 2);
    fill(original, clRed);
    original.SetTransparent(true);
    original.SetTransparentColor(clBlue);
    TBitmap copy;
    copy.Assign(original);
    ASSERT_EQ(copy.Width(), 3);
    ASSERT_EQ(copy.Height(), 2);
    EXPECT_EQ(pixelOf(copy, 2, 1), red);
    EXPECT_TRUE(copy.Transparent());
    // Setting an explicit transparent colour on the original made its mode tmFixed, and Assign
    // carries that mode over with the colour.
    EXPECT_EQ(copy.TransparentMode(), tmFixed);
    EXPECT_EQ(copy.TransparentColor(), clBlue);
    copy.Canvas().SetPixels(0, 0, clLime);
    // Drawing on the copy leaves the original red, so Assign copied the pixels instead of sharing
    // them.
    EXPECT_EQ(pixelOf(original, 0, 0), red);
}

TEST(Bitmap, DrawCopiesOrStretchesOntoACanvas) {
    TBitmap picture(2, 2);
    fill(picture, clRed);
    picture.Canvas().SetPixels(1, 1, clBlue);
    TBitmap target(8, 8);
    // Stretching 2 × 2 onto 8 × 8 makes each source pixel a 4 × 4 block. Row 7 comes from source
    // row 1, red then blue, hence "rrrrbbbb".
    target.Canvas().StretchDraw(RECT{0, 0, 8, 8}, picture);
    EXPECT_EQ(rowText(target, 0, {{red, 'r'}, {blue, 'b'}}), "rrrrrrrr");
    EXPECT_EQ(rowText(target, 7, {{red, 'r'}, {blue, 'b'}}), "rrrrbbbb");
}

TEST(Bitmap, ShrunkPictureAveragesItsPixels) {
    TBitmap stripes(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) stripes.Canvas().SetPixels(x, y, x % 2 ? clBlack : clWhite);
    TBitmap target(2, 2);
    target.Canvas().StretchDraw(RECT{0, 0, 2, 2}, stripes);
    EXPECT_TRUE(harness::colourNear(pixelOf(target, 0, 0), RGB(128, 128, 128), 1));
    EXPECT_TRUE(harness::colourNear(pixelOf(target, 1, 1), RGB(128, 128, 128), 1));

    // Three pixels into two: each target pixel takes one and a half.
    TBitmap ramp(3, 1);
    // The ramp is 0, 90 and 180 in red. Target pixel 0 averages 0 × 1 + 90 × 0.5 over 1.5 = 30,
    // and pixel 1 averages 90 × 0.5 + 180 × 1 over 1.5 = 150.
    for (int x = 0; x < 3; ++x) ramp.Canvas().SetPixels(x, 0, RGBColor(static_cast<uint8_t>(90 * x), 0, 0));
    TBitmap two(2, 1);
    two.Canvas().StretchDraw(RECT{0, 0, 2, 1}, ramp);
    EXPECT_TRUE(harness::colourNear(pixelOf(two, 0, 0), RGB(30, 0, 0), 1));
    EXPECT_TRUE(harness::colourNear(pixelOf(two, 1, 0), RGB(150, 0, 0), 1));
}

// A fuchsia 4 x 4 picture with a red 2 x 2 centre, drawn on yellow.
class TransparentBitmapTest : public testing::Test {
protected:
    // picture is fuchsia with a red square at columns and rows 1 to 2, and target starts all
    // yellow, so every expected row is written with '.', 'r' and 'f'.
    TransparentBitmapTest() : picture(4, 4), target(8, 8) {
        fill(picture, clFuchsia);
        picture.Canvas().Brush().SetColor(clRed);
        picture.Canvas().FillRect(RECT{1, 1, 3, 3});
        fill(target, clYellow);
    }
    std::string row(int y) { return rowText(target, y, {{yellow, '.'}, {red, 'r'}, {fuchsia, 'f'}}); }
    TBitmap picture;
    TBitmap target;
};

TEST_F(TransparentBitmapTest, KeyColourIsTheBottomLeftPixelAndIsNotDrawn) {
    // With no colour given, the mode is tmAuto and the key is read from the picture's bottom-left
    // pixel, which is fuchsia here.
    picture.SetTransparent(true);
    EXPECT_EQ(picture.TransparentMode(), tmAuto);
    EXPECT_EQ(picture.TransparentColor(), clFuchsia);
    target.Canvas().Draw(2, 2, picture);
    EXPECT_EQ(row(2), "........");
    // Drawn at (2, 2), the picture covers rows and columns 2 to 5. Only its red centre lands, at
    // columns 3 to 4 of rows 3 and 4.
    EXPECT_EQ(row(3), "...rr...");
    EXPECT_EQ(row(4), "...rr...");
    EXPECT_EQ(row(5), "........");
}

TEST_F(TransparentBitmapTest, StretchedTransparentPictureStillLeavesTheKeyOut) {
    picture.SetTransparent(true);
    // Doubling 4 × 4 to 8 × 8 turns the red centre (source 1 to 2) into target columns and rows 2
    // to 5, while the fuchsia border stays yellow.
    target.Canvas().StretchDraw(RECT{0, 0, 8, 8}, picture);
    EXPECT_EQ(row(0), "........");
    EXPECT_EQ(row(3), "..rrrr..");
    EXPECT_EQ(row(7), "........");
}

TEST_F(TransparentBitmapTest, FixedKeyColourLeavesOutThatColourInstead) {
    picture.SetTransparent(true);
    // An explicit colour switches the mode to tmFixed. Now the red centre is left out and the
    // fuchsia ring is drawn instead.
    picture.SetTransparentColor(clRed);
    EXPECT_EQ(picture.TransparentMode(), tmFixed);
    target.Canvas().Draw(2, 2, picture);
    EXPECT_EQ(row(2), "..ffff..");
    EXPECT_EQ(row(3), "..f..f..");
}

TEST_F(TransparentBitmapTest, OpaquePictureCoversEverything) {
    target.Canvas().Draw(2, 2, picture);
    EXPECT_EQ(row(2), "..ffff..");
    EXPECT_EQ(row(3), "..frrf..");
}

TEST(BitmapFiles, SavedStreamIsABmpFileThatLoadsBackUnchanged) {
    TBitmap original(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            original.Canvas().SetPixels(x, y, RGBColor(static_cast<uint8_t>(40 * x), static_cast<uint8_t>(80 * y), 7));
    std::vector<uint8_t> stream;
    original.SaveToStream(stream);
    // 54 is the 14-byte file header plus the 40-byte info header. Each 5-pixel row takes 15 bytes
    // padded to 16, and three rows follow. Byte 54 + 1 is the green of the bottom row's first
    // pixel, 80 × 2 = 160.
    ASSERT_EQ(stream.size(), 54u + 16u * 3u);
    EXPECT_EQ(stream[0], 'B');
    EXPECT_EQ(stream[1], 'M');
    uint32_t fileSize;
    // The size field is read by copying its four bytes into a uint32_t, which matches the file's
    // little-endian order on Windows hosts.
    std::memcpy(&fileSize, stream.data() + 2, 4);
    EXPECT_EQ(fileSize, stream.size());
    // BMP rows run bottom-up: the first row in the file is the bottom one.
    EXPECT_EQ(stream[54 + 1], 80 * 2);

    harness::TempFolder folder;
    const std::string path = narrow(folder.path()) + "saved.bmp";
    writeFileBytes(path, stream);
    TBitmap loaded;
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.Width(), 5);
    ASSERT_EQ(loaded.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(pixelOf(loaded, x, y), pixelOf(original, x, y)) << x << "," << y;

    const std::string second = narrow(folder.path()) + "second.bmp";
    loaded.SaveToFile(second);
    // Saving the loaded picture must give exactly the first stream's bytes, so a load and save
    // round trip changes nothing.
    EXPECT_EQ(readFileBytes(second), stream);
}

TEST(BitmapFiles, EveryBitDepthAndHeaderKindLoadsAs24Bits) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        COLORREF topLeft, topRight, bottomLeft, bottomRight;
    };
    // Every file is 2 × 2. Expected colours are listed top-left, top-right, bottom-left,
    // bottom-right. Tables follow coloursUsed when it is non-zero, and masks follow the 40-byte
    // header under BI_BITFIELDS or sit inside the 124-byte header.
    const Case cases[] = {
        {"1 bit", bmpFile(infoHeader(2, 2, 1, BI_RGB), quads({black, red}), {0x80, 0, 0, 0, 0x40, 0, 0, 0}), black,
         red, red, black},
        {"4 bits, 3 colours used", bmpFile(infoHeader(2, 2, 4, BI_RGB, 0, 3), quads({blue, green, white}),
                                           {0x01, 0, 0, 0, 0x20, 0, 0, 0}),
         white, blue, blue, green},
        {"8 bits", bmpFile(infoHeader(2, 2, 8, BI_RGB, 0, 2), quads({yellow, blue}), {1, 1, 0, 0, 0, 1, 0, 0}),
         yellow, blue, blue, blue},
        {"8 bits, run-length encoded",
         bmpFile(infoHeader(2, 2, 8, BI_RLE8, 10, 2), quads({yellow, blue}), {2, 1, 0, 0, 1, 0, 1, 1, 0, 1}), yellow,
         blue, blue, blue},
        {"16 bits 5-5-5", bmpFile(infoHeader(2, 2, 16, BI_RGB), {}, {0x1F, 0, 0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03}),
         red, green, blue, white},
        {"16 bits 5-6-5 bit fields",
         bmpFile(infoHeader(2, 2, 16, BI_BITFIELDS), concat({{0, 0xF8, 0, 0}, {0xE0, 0x07, 0, 0}, {0x1F, 0, 0, 0}}),
                 {0x1F, 0, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07}),
         red, green, blue, white},
        {"24 bits top-down",
         bmpFile(infoHeader(2, -2, 24, BI_RGB), {}, {0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0}),
         red, green, blue, white},
        {"32 bits", bmpFile(infoHeader(2, 2, 32, BI_RGB), {},
                            {0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0}),
         red, green, blue, white},
        {"32 bits, version 5 header with masks",
         bmpFile(infoHeader(2, 2, 32, BI_BITFIELDS, 0, 0, 124, {0xFF, 0xFF00, 0xFF0000}), {},
                 {0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0}),
         red, green, blue, white},
        {"1 bit, OS/2 core header",
         bmpFile(coreHeader(2, 2, 1), {0xFF, 0, 0, 0, 0, 0xFF}, {0x80, 0, 0, 0, 0x40, 0, 0, 0}), blue, red, red,
         blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap;
        // An ASSERT inside the loop ends the whole test at the first case that fails to load, so
        // later cases are not checked against a wrong size.
        ASSERT_NO_THROW(bitmap.LoadFromStream(c.file));
        ASSERT_EQ(bitmap.Width(), 2);
        ASSERT_EQ(bitmap.Height(), 2);
        // colourNear is used instead of equality so that colours expanded from fewer bits per
        // channel need not match to the last unit.
        EXPECT_TRUE(harness::colourNear(pixelOf(bitmap, 0, 0), c.topLeft));
        EXPECT_TRUE(harness::colourNear(pixelOf(bitmap, 1, 0), c.topRight));
        EXPECT_TRUE(harness::colourNear(pixelOf(bitmap, 0, 1), c.bottomLeft));
        EXPECT_TRUE(harness::colourNear(pixelOf(bitmap, 1, 1), c.bottomRight));
    }
}

TEST(BitmapFiles, DamagedFilesFailAndLeaveThePictureAsItWas) {
    std::vector<uint8_t> truncated = valid24();
    truncated.pop_back();
    std::vector<uint8_t> offsetPastEnd = valid24();
    // Byte 10 is the low byte of the pixel offset. 0xF0 makes it 240, past the 70 bytes of the
    // file.
    offsetPastEnd[10] = 0xF0;
    std::vector<uint8_t> badMagic = valid24();
    badMagic[1] = 'X';
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    // Cases cover missing or damaged headers, a header size of 20, bit depth 7, three colours for
    // a 1-bit depth, an 8-bit file with coloursUsed 0 (a full 256-colour table) but only one
    // entry, run-length data that is top-down or claims 400 bytes out of 4, JPEG compression, a
    // negative width, and huge dimensions.
    const Case cases[] = {
        {"empty", {}},
        {"file header only", {'B', 'M', 14, 0, 0, 0, 0, 0, 0, 0, 14, 0, 0, 0}},
        {"not BM", badMagic},
        {"pixels cut short", truncated},
        {"pixel offset past the end", offsetPastEnd},
        {"unknown header size", bmpFile(infoHeader(2, 2, 24, BI_RGB, 0, 0, 20), {}, std::vector<uint8_t>(16))},
        {"unknown bit depth", bmpFile(infoHeader(2, 2, 7, BI_RGB), {}, std::vector<uint8_t>(64))},
        {"more colours than the depth allows",
         bmpFile(infoHeader(2, 2, 1, BI_RGB, 0, 3), quads({black, red, blue}), std::vector<uint8_t>(8))},
        {"colour table past the end", bmpFile(infoHeader(2, 2, 8, BI_RGB), quads({black}), {})},
        {"run-length coding top-down", bmpFile(infoHeader(2, -2, 8, BI_RLE8, 4), quads({black}), {0, 0, 0, 1})},
        {"run-length size past the end", bmpFile(infoHeader(2, 2, 8, BI_RLE8, 400), quads({black}), {0, 0, 0, 1})},
        {"compression of another kind", bmpFile(infoHeader(2, 2, 24, BI_JPEG), {}, std::vector<uint8_t>(16))},
        {"negative width", bmpFile(infoHeader(-2, 2, 24, BI_RGB), {}, std::vector<uint8_t>(16))},
        {"absurd size", bmpFile(infoHeader(100000, 100000, 24, BI_RGB), {}, std::vector<uint8_t>(16))},
        // A few bytes of runs declaring 8 x 4 million pixels took seconds.
        {"run-length picture of millions of rows",
         bmpFile(infoHeader(8, 4194308, 8, BI_RLE8, 4), quads({black}), {0, 0, 0, 1})},
    };
    // Each case starts from a red 3 × 1 picture, so after the throw the width and the pixel at x =
    // 2 show the load left the old picture in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap(3, 1);
        fill(bitmap, clRed);
        EXPECT_THROW(bitmap.LoadFromStream(c.file), Exception);
        EXPECT_EQ(bitmap.Width(), 3);
        EXPECT_EQ(pixelOf(bitmap, 2, 0), red);
    }
}

TEST(BitmapFiles, MissingFileFailsWithItsName) {
    TBitmap bitmap;
    try {
        bitmap.LoadFromFile("C:\\no such folder\\none.bmp");
        FAIL() << "no error";
    } catch (const Exception& error) {
        // The message must contain the file's name, so a failed load can be traced to its path.
        EXPECT_NE(std::string(error.what()).find("none.bmp"), std::string::npos);
    }
}

TEST(BitmapFiles, EmptyBitmapSavesAndLoadsAsEmpty) {
    TBitmap empty;
    std::vector<uint8_t> stream;
    empty.SaveToStream(stream);
    TBitmap loaded(2, 2);
    // Loading the empty bitmap's saved stream must replace the existing 2 × 2 picture with an
    // empty one, not keep the old size.
    loaded.LoadFromStream(stream);
    EXPECT_TRUE(loaded.Empty());
}

TEST(BitmapResources, BitmapsComeFromModulesAndHandles) {
    // comctl32 carries the standard toolbar bitmaps (16 x 16 each, resource 120).
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    TBitmap toolbar;
    toolbar.LoadFromResourceID(comctl, 120);
    EXPECT_EQ(toolbar.Height(), 16);
    EXPECT_EQ(toolbar.Width() % 16, 0);
    EXPECT_GT(toolbar.Width(), 16);
    // A failed named load must leave the toolbar strip loaded before it, which the height check
    // after it confirms.
    EXPECT_THROW(toolbar.LoadFromResourceName(comctl, "NO_SUCH_BITMAP"), Exception);
    EXPECT_EQ(toolbar.Height(), 16);

    // A monochrome bitmap: set bits are white.
    const WORD rows[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
    // Monochrome rows passed to CreateBitmap are word-aligned, so each WORD is one 8-pixel row.
    // Its low byte comes first, so 0xF0 sets the left four pixels.
    HBITMAP mono = CreateBitmap(8, 8, 1, 1, rows);
    TBitmap copy;
    copy.LoadFromHandle(mono);
    // The handle is deleted before copy is read, so LoadFromHandle must already hold its own
    // pixels.
    DeleteObject(mono);
    EXPECT_EQ(rowText(copy, 0, {{white, '#'}, {black, '.'}}), "####....");
    EXPECT_EQ(rowText(copy, 7, {{white, '#'}, {black, '.'}}), "....####");
}
