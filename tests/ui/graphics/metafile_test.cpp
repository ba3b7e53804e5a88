// Metafiles: enhanced and Windows metafiles (with and without the placeable
// header) load with the size their headers give, play into any rectangle,
// and damaged files fail cleanly.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "bitmap_pixels.h"
#include "harness/paths.h"
#include "ui/core/text.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/file_bytes.h"
#include "ui/graphics/font.h"
#include "ui/graphics/metafile.h"

using namespace ui;
using graphics_test::countColour;
using graphics_test::fill;
using graphics_test::pixelOf;

namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF yellow = RGB(255, 255, 0);

int pixelsPerInchX() {
    HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return ppi;
}

// The bytes of a finished recording, which is deleted.
std::vector<uint8_t> bytesOf(HENHMETAFILE metafile) {
    // The first call with no buffer returns the size the bits need, and the second copies them.
    // The handle is deleted afterwards, so the caller must not use it again.
    std::vector<uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteEnhMetaFile(metafile);
    return bytes;
}

// Works like the enhanced version, on a Windows metafile handle. The handle is deleted after the
// copy.
std::vector<uint8_t> bytesOf(HMETAFILE metafile) {
    std::vector<uint8_t> bytes(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteMetaFile(metafile);
    return bytes;
}

// An enhanced metafile one inch square, filled red.
std::vector<uint8_t> redSquareEmf() {
    // The frame is in hundredths of a millimetre, so 2540 is 25.4 mm, one inch each way. That is
    // what the loader later turns into a size of about one inch of screen pixels.
    const RECT frame{0, 0, 2540, 2540};
    HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    const int ppi = pixelsPerInchX();
    HBRUSH brush = CreateSolidBrush(red);
    // With no reference device the recorder measures against the screen, so a fill of ppi by ppi
    // device units covers the one-inch frame.
    const RECT area{0, 0, ppi, ppi};
    FillRect(recorder, &area, brush);
    DeleteObject(brush);
    return bytesOf(CloseEnhMetaFile(recorder));
}

// A Windows metafile with a 100 x 100 window, filled red.
std::vector<uint8_t> redSquareWmf() {
    HDC recorder = CreateMetaFileW(nullptr);
    // The window extent of 100 by 100 is what a Windows metafile without a placeable header
    // reports as its size (see PlainWindowsMetafileTakesItsSizeFromItsWindow).
    SetWindowOrgEx(recorder, 0, 0, nullptr);
    SetWindowExtEx(recorder, 100, 100, nullptr);
    HBRUSH brush = CreateSolidBrush(red);
    HGDIOBJ oldBrush = SelectObject(recorder, brush);
    // With the null pen, Rectangle leaves out the right and bottom edge, so 0 to 101 fills units 0
    // through 99, exactly the 100-unit window.
    SelectObject(recorder, GetStockObject(NULL_PEN));
    Rectangle(recorder, 0, 0, 101, 101);
    SelectObject(recorder, oldBrush);
    DeleteObject(brush);
    return bytesOf(CloseMetaFile(recorder));
}

// The placeable header before a Windows metafile: bounds 0, 0, right,
// bottom in `unitsPerInch`.
std::vector<uint8_t> placeable(const std::vector<uint8_t>& wmf, int right, int bottom, int unitsPerInch) {
    // The eleven 16-bit words are the two fixed key words, a handle of 0, the bounds left and top
    // of 0, then right, bottom, units per inch, two reserved words and a checksum slot that starts
    // at 0.
    uint16_t words[11] = {0xCDD7, 0x9AC6, 0, 0, 0, static_cast<uint16_t>(right), static_cast<uint16_t>(bottom),
                          static_cast<uint16_t>(unitsPerInch), 0, 0, 0};
    // The checksum is the XOR of the first ten words, so any later change to right, bottom or
    // units per inch must happen before this loop.
    for (int i = 0; i < 10; ++i) words[10] ^= words[i];
    std::vector<uint8_t> file;
    for (uint16_t word : words) {
        // Each word is written low byte first, giving the 22-byte header ahead of the metafile's
        // own bytes.
        file.push_back(static_cast<uint8_t>(word));
        file.push_back(static_cast<uint8_t>(word >> 8));
    }
    for (uint8_t byte : wmf) file.push_back(byte);
    return file;
}

// Plays the metafile into (10, 10)-(30, 30) of a yellow 40 x 40 bitmap and
// checks that it covers that square and nothing else.
void expectPlaysIntoItsRectangle(TMetafile& metafile) {
    TBitmap target(40, 40);
    fill(target, clYellow);
    // The square 10..30 is 20 pixels wide. The checks below probe inside it at 11 and 28 rather
    // than at its exact edges.
    target.Canvas().StretchDraw(RECT{10, 10, 30, 30}, metafile);
    EXPECT_EQ(pixelOf(target, 20, 20), red);
    EXPECT_EQ(pixelOf(target, 11, 11), red);
    EXPECT_EQ(pixelOf(target, 28, 28), red);
    // The margin strips start two pixels away from the square (rows 0..7, rows 32..39, columns
    // 32..39), so an edge rounded by a pixel does not fail. The left margin is not counted.
    EXPECT_EQ(countColour(target, RECT{0, 0, 40, 8}, yellow), 40 * 8);
    EXPECT_EQ(countColour(target, RECT{0, 32, 40, 40}, yellow), 40 * 8);
    EXPECT_EQ(countColour(target, RECT{32, 0, 40, 40}, yellow), 8 * 40);
}

// A metafile of text and a polygon, whose records carry counts and offsets.
std::vector<uint8_t> textAndPolygonEmf() {
    // With a null frame the recorder computes the frame from what is drawn.
    HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    const POINT points[] = {{10, 10}, {70, 20}, {40, 45}};
    Polygon(recorder, points, 3);
    ExtTextOutW(recorder, 10, 20, 0, nullptr, L"Text", 4, nullptr);
    return bytesOf(CloseEnhMetaFile(recorder));
}

std::vector<uint8_t> textAndPolygonWmf() {
    HDC recorder = CreateMetaFileW(nullptr);
    // A window extent is set so the Windows metafile has a size to load from.
    SetWindowExtEx(recorder, 100, 60, nullptr);
    const POINT points[] = {{10, 10}, {70, 20}, {40, 45}};
    Polygon(recorder, points, 3);
    ExtTextOutW(recorder, 10, 20, 0, nullptr, L"Text", 4, nullptr);
    return bytesOf(CloseMetaFile(recorder));
}

// The offset of the first record of `type` in an enhanced metafile, or of
// `function` in a Windows metafile.
size_t emfRecord(const std::vector<uint8_t>& emf, uint32_t type) {
    // Enhanced metafile records start at offset 0, the header being the first record. Each begins
    // with a 32-bit type and a 32-bit byte size, and the size is added to reach the next record.
    for (size_t at = 0; at + 8 <= emf.size();) {
        uint32_t found, size;
        std::memcpy(&found, &emf[at], 4);
        std::memcpy(&size, &emf[at + 4], 4);
        // Only the first record of the type is returned. If none is found before the bytes run
        // out, the function throws.
        if (found == type) return at;
        at += size;
    }
    throw std::runtime_error("no such record");
}

size_t wmfRecord(const std::vector<uint8_t>& wmf, uint16_t function) {
    // A Windows metafile's records start after its 18-byte header. Each begins with a 32-bit size
    // counted in 16-bit words, followed by a 16-bit function number.
    for (size_t at = 18; at + 6 <= wmf.size();) {
        uint32_t words;
        uint16_t found;
        std::memcpy(&words, &wmf[at], 4);
        std::memcpy(&found, &wmf[at + 4], 2);
        if (found == function) return at;
        // The size is in words, so it is doubled to step in bytes. For example, a record of 5
        // words moves the offset on by 10.
        at += size_t{words} * 2;
    }
    throw std::runtime_error("no such record");
}

}  // namespace

TEST(Metafile, EnhancedMetafileHasTheSizeOfItsFrame) {
    harness::TempFolder folder;
    const std::string path = narrow(folder.path()) + "square.emf";
    writeFileBytes(path, redSquareEmf());
    TMetafile metafile;
    metafile.LoadFromFile(path);
    ASSERT_FALSE(metafile.Empty());
    // The one-inch frame loaded on this screen comes out at ppi pixels, give or take one for
    // rounding.
    EXPECT_NEAR(metafile.Width(), pixelsPerInchX(), 1);
    EXPECT_NEAR(metafile.Height(), ScreenPixelsPerInch(), 1);
    EXPECT_TRUE(metafile.Transparent());
    expectPlaysIntoItsRectangle(metafile);
}

TEST(Metafile, PlaceableWindowsMetafileTakesItsSizeFromTheHeader) {
    TMetafile metafile;
    // 200 units at 100 per inch: two inches wide, one high.
    metafile.LoadFromStream(placeable(redSquareWmf(), 200, 100, 100));
    // The header's 200 units at 100 per inch make two inches, which is 2 * ppi screen pixels.
    EXPECT_EQ(metafile.Width(), 2 * pixelsPerInchX());
    EXPECT_EQ(metafile.Height(), ScreenPixelsPerInch());
    expectPlaysIntoItsRectangle(metafile);
}

TEST(Metafile, PlainWindowsMetafileTakesItsSizeFromItsWindow) {
    TMetafile metafile;
    metafile.LoadFromStream(redSquareWmf());
    // These are the 100 by 100 of the window extent set in redSquareWmf, since there is no
    // placeable header to say otherwise.
    EXPECT_EQ(metafile.Width(), 100);
    EXPECT_EQ(metafile.Height(), 100);
    expectPlaysIntoItsRectangle(metafile);
}

TEST(Metafile, SavesTheFileItCameFromAndCopiesIndependently) {
    const std::vector<uint8_t> file = placeable(redSquareWmf(), 100, 100, 100);
    TMetafile metafile;
    metafile.LoadFromStream(file);
    std::vector<uint8_t> saved;
    metafile.SaveToStream(saved);
    // Saving gives back the exact bytes that were loaded, placeable header and checksum included.
    EXPECT_EQ(saved, file);

    TMetafile copy;
    copy.Assign(metafile);
    // Assign must give the copy its own handle, so clearing the source below leaves the copy able
    // to play.
    EXPECT_NE(copy.Handle(), metafile.Handle());
    metafile.SetHandle(nullptr);
    EXPECT_TRUE(metafile.Empty());
    // The 100 units at 100 per inch give one inch, so the copy still reports ppi pixels after its
    // source is emptied.
    EXPECT_EQ(copy.Width(), pixelsPerInchX());
    expectPlaysIntoItsRectangle(copy);

    // A metafile given by handle saves as an enhanced metafile.
    TMetafile fromHandle;
    const std::vector<uint8_t> emf = redSquareEmf();
    // SetEnhMetaFileBits builds a handle from the bytes. The metafile has no file bytes of its own
    // here, only that handle.
    fromHandle.SetHandle(SetEnhMetaFileBits(static_cast<UINT>(emf.size()), emf.data()));
    EXPECT_NEAR(fromHandle.Width(), pixelsPerInchX(), 1);
    fromHandle.SaveToStream(saved);
    TMetafile reloaded;
    reloaded.LoadFromStream(saved);
    expectPlaysIntoItsRectangle(reloaded);
}

TEST(Metafile, DamagedFilesFailAndKeepThePicture) {
    std::vector<uint8_t> emfCut = redSquareEmf();
    // Eight bytes are dropped from the end, which falls inside the final end record.
    emfCut.resize(emfCut.size() - 8);
    std::vector<uint8_t> wmfCut = redSquareWmf();
    // Four bytes are dropped from the end of the Windows metafile, which cuts into its last
    // record.
    wmfCut.resize(wmfCut.size() - 4);
    // Records whose sizes lie: the platform's player would read far past the
    // file (seen to crash), so the chain is checked before it gets there.
    const auto withU32 = [](std::vector<uint8_t> file, size_t at, uint32_t value) {
        // The value is written little-endian at `at`. vector::at throws if the write would run
        // past the file, so a bad offset fails the test instead of corrupting memory.
        for (int i = 0; i < 4; ++i) file.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
        return file;
    };
    const std::vector<uint8_t> emf = redSquareEmf();
    // Bytes 4 and 5 hold the low half of the header record's 32-bit size, and that size is where
    // the second record begins. Its own size field then sits 4 bytes further on, at secondRecord +
    // 4.
    const size_t secondRecord = emf[4] | emf[5] << 8;  // after the header record
    const std::vector<uint8_t> wmf = redSquareWmf();
    // Counts and offsets inside records that point past them.
    const std::vector<uint8_t> shapes = textAndPolygonEmf();
    // In an EMR_POLYGON16 record the point count sits at offset 24, after the type, the size and
    // the 16-byte bounds. In EMR_EXTTEXTOUTW the character count, string offset and spacing offset
    // sit at 44, 48 and 72.
    const size_t polygon = emfRecord(shapes, EMR_POLYGON16), text = emfRecord(shapes, EMR_EXTTEXTOUTW);
    const std::vector<uint8_t> oldShapes = textAndPolygonWmf();
    // In these Windows records the polygon's point count is the first parameter word at offset 6.
    // The text's character count is at offset 10, after the size, the function, y and x.
    const size_t oldText = wmfRecord(oldShapes, META_EXTTEXTOUT), oldPolygon = wmfRecord(oldShapes, META_POLYGON);
    const struct {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!', '!', '!', '!'}},
        {"enhanced metafile cut short", emfCut},
        {"Windows metafile cut short", wmfCut},
        {"placeable header with no units per inch", placeable(redSquareWmf(), 100, 100, 0)},
        {"placeable header with empty bounds", placeable(redSquareWmf(), 0, 100, 100)},
        {"placeable header without records", placeable({}, 100, 100, 100)},
        {"enhanced record of size 0", withU32(emf, secondRecord + 4, 0)},
        {"enhanced record past the end", withU32(emf, secondRecord + 4, 0x80808080)},
        {"enhanced record size not a multiple of 4", withU32(emf, secondRecord + 4, 10)},
        {"enhanced metafile without its end record", withU32(emf, emf.size() - 20, EMR_SETPIXELV)},
        {"Windows record of size 0", withU32(wmf, 18, 0)},
        {"Windows record past the end", withU32(wmf, 18, 0x00FFFFFF)},
        {"frame of two billion units", withU32(emf, 24, 0x81000000)},
        {"reference device of no size", withU32(emf, 72, 0)},
        {"polygon with more points than its record", withU32(shapes, polygon + 24, 0x20003)},
        {"text longer than its record", withU32(shapes, text + 44, 1028)},
        {"text offset past its record", withU32(shapes, text + 48, 0x40000)},
        {"text spacing past its record", withU32(shapes, text + 72, 0x7FFFFFF0)},
        {"Windows text longer than its record", withU32(oldShapes, oldText + 10, 0xFF04)},
        {"Windows polygon with more points than its record", withU32(oldShapes, oldPolygon + 6, 0x4000)},
    };
    // Each case starts from a valid 100 by 100 Windows metafile. A failing load must throw and
    // still leave that picture and its size in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMetafile metafile;
        metafile.LoadFromStream(redSquareWmf());
        EXPECT_THROW(metafile.LoadFromStream(c.file), Exception);
        EXPECT_FALSE(metafile.Empty());
        EXPECT_EQ(metafile.Width(), 100);
    }
}
