// Pictures loaded by their file's extension: the class each extension names,
// the exact error for every other one, the display box handed on, and a
// failed load that leaves the picture as it was.
#include "ui/graphics/picture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "harness/paths.h"
#include "ui/core/object.h"
#include "ui/core/text.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/icon.h"
#include "ui/graphics/jpeg_image.h"
#include "ui/graphics/jpeg_writer.h"
#include "ui/graphics/metafile.h"
#include "ui/graphics/little_endian.h"

namespace {

// ASSERT_NE in a void function only returns from this helper when the file cannot be opened. The
// calling test goes on and then fails on the load.
void writeFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

std::vector<uint8_t> jpegFile(int width, int height) {
    return jpegtest::encodeJpeg(jpegtest::solidParams(width, height, {0, 128, 255}));
}

std::vector<uint8_t> bmpFile(int width, int height) {
    ui::TBitmap bitmap(width, height);
    std::vector<uint8_t> bytes;
    bitmap.SaveToStream(bytes);
    return bytes;
}

// An .ico file with one 32-bit image of size x size.
std::vector<uint8_t> icoFile(int size) {
    std::vector<uint8_t> out;
    // Every pixel takes 4 bytes, and each row of the 1-bit mask is padded to 32 bits. For size 16
    // that gives 1024 pixel bytes and (47 / 32) * 4 * 16 = 64 mask bytes.
    const unsigned pixels = unsigned(size * size * 4), mask = unsigned(((size + 31) / 32) * 4 * size);
    // The directory header is a reserved 0, type 1 and one image, followed by the entry's width
    // and height bytes, a colour count of 0 and a reserved 0.
    ui::AppendLE16(out, 0), ui::AppendLE16(out, 1), ui::AppendLE16(out, 1);
    out.push_back(uint8_t(size)), out.push_back(uint8_t(size)), out.push_back(0), out.push_back(0);
    // The entry gives 1 plane and 32 bits, the image's byte size (40 + 1024 + 64 = 1128 for size
    // 16), and offset 22, which is the 6-byte header plus the 16-byte entry.
    ui::AppendLE16(out, 1), ui::AppendLE16(out, 32), ui::AppendLE32(out, 40 + pixels + mask), ui::AppendLE32(out, 22);
    // The bitmap header's height is twice the icon's, because it covers the colour rows and the
    // mask rows together.
    ui::AppendLE32(out, 40), ui::AppendLE32(out, unsigned(size)), ui::AppendLE32(out, unsigned(size * 2));
    ui::AppendLE16(out, 1), ui::AppendLE16(out, 32);
    // These six zeros are the remaining bitmap header fields: no compression, no image size, no
    // resolution and no palette counts.
    for (int i = 0; i < 6; ++i) ui::AppendLE32(out, 0);
    for (unsigned i = 0; i < pixels / 4; ++i) ui::AppendLE32(out, 0xFF2040C0);
    out.insert(out.end(), mask, 0);
    return out;
}

// An enhanced metafile of width x height pixels with a rectangle in it.
std::vector<uint8_t> emfFile(int width, int height) {
    HDC screen = GetDC(nullptr);
    // HORZSIZE and VERTSIZE are in millimetres, so multiplying by 100 gives the hundredths of a
    // millimetre the frame is measured in.
    const int mmX = GetDeviceCaps(screen, HORZSIZE) * 100, mmY = GetDeviceCaps(screen, VERTSIZE) * 100;
    const int pxX = GetDeviceCaps(screen, HORZRES), pxY = GetDeviceCaps(screen, VERTRES);
    // For example, on a screen 1920 pixels and 508 mm wide, a width of 40 becomes 40 * 50800 /
    // 1920 = 1058 units. Integer division can lose part of a pixel, which is why metafile sizes
    // are compared within 1 below.
    const RECT frame{0, 0, width * mmX / pxX, height * mmY / pxY};
    HDC dc = CreateEnhMetaFileW(screen, nullptr, &frame, nullptr);
    ReleaseDC(nullptr, screen);
    Rectangle(dc, 0, 0, width, height);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    std::vector<uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, UINT(bytes.size()), bytes.data());
    DeleteEnhMetaFile(metafile);
    return bytes;
}

// A placeable Windows metafile (with the Aldus header) of width x height
// units at 96 units an inch.
std::vector<uint8_t> wmfFile(int width, int height) {
    HDC dc = CreateMetaFileW(nullptr);
    SetWindowExtEx(dc, width, height, nullptr);
    Rectangle(dc, 0, 0, width, height);
    HMETAFILE metafile = CloseMetaFile(dc);
    std::vector<uint8_t> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, UINT(bits.size()), bits.data());
    DeleteMetaFile(metafile);
    std::vector<uint8_t> out;
    // The 22-byte header is the key, a handle of 0, bounds 0, 0, width and height, 96 units an
    // inch, and a reserved 32-bit 0.
    ui::AppendLE32(out, 0x9AC6CDD7), ui::AppendLE16(out, 0);
    ui::AppendLE16(out, 0), ui::AppendLE16(out, 0), ui::AppendLE16(out, unsigned(width)), ui::AppendLE16(out, unsigned(height));
    ui::AppendLE16(out, 96), ui::AppendLE32(out, 0);
    unsigned checksum = 0;
    // The loop XORs the ten 16-bit words of the 20 bytes written so far, before the checksum
    // itself is appended.
    for (size_t i = 0; i < out.size(); i += 2) checksum ^= unsigned(out[i] | out[i + 1] << 8);
    ui::AppendLE16(out, checksum);
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

enum Kind { kBitmap, kIcon, kMetafile, kJpeg };

// dynamic_cast tells the concrete class apart. A kind outside the enum falls through to false.
bool isKind(const ui::TGraphic* graphic, Kind kind) {
    switch (kind) {
        case kBitmap:
            return dynamic_cast<const ui::TBitmap*>(graphic) != nullptr;
        case kIcon:
            return dynamic_cast<const ui::TIcon*>(graphic) != nullptr;
        case kMetafile:
            return dynamic_cast<const ui::TMetafile*>(graphic) != nullptr;
        case kJpeg:
            return dynamic_cast<const ui::TJPEGImage*>(graphic) != nullptr;
    }
    return false;
}

TEST(Picture, TheExtensionChoosesTheClassWithoutRegardToCase) {
    harness::TempFolder folder;
    struct Case {
        const wchar_t* name;
        std::vector<uint8_t> bytes;
        Kind kind;
        int width, height;
    };
    const Case cases[] = {
        {L"a.bmp", bmpFile(7, 5), kBitmap, 7, 5},       {L"b.BMP", bmpFile(3, 9), kBitmap, 3, 9},
        {L"c.ico", icoFile(16), kIcon, 16, 16},         {L"d.Ico", icoFile(32), kIcon, 32, 32},
        {L"e.emf", emfFile(40, 30), kMetafile, 40, 30}, {L"f.EMF", emfFile(20, 10), kMetafile, 20, 10},
        {L"g.wmf", wmfFile(48, 24), kMetafile, 48, 24}, {L"h.WMF", wmfFile(24, 48), kMetafile, 24, 48},
        {L"i.jpg", jpegFile(33, 17), kJpeg, 33, 17},    {L"j.JPG", jpegFile(17, 33), kJpeg, 17, 33},
        {L"k.jpeg", jpegFile(10, 20), kJpeg, 10, 20},   {L"l.Jpeg", jpegFile(20, 10), kJpeg, 20, 10},
        {L".Jpeg", jpegFile(8, 8), kJpeg, 8, 8},        {L"m.bmp.jpg", jpegFile(9, 9), kJpeg, 9, 9},
    };
    for (const Case& c : cases) {
        const std::string path = ui::narrow(folder.path() + c.name);
        SCOPED_TRACE(path);
        writeFile(folder.path() + c.name, c.bytes);
        ui::TPicture picture;
        int changes = 0;
        picture.OnChange = [&](ui::TObject* sender) {
            EXPECT_EQ(sender, &picture);
            ++changes;
        };
        picture.LoadFromFile(path);
        EXPECT_EQ(changes, 1);
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_TRUE(isKind(picture.Graphic(), c.kind));
        EXPECT_FALSE(picture.Empty());
        // Metafile sizes pass through the integer frame arithmetic of emfFile, so they may be off
        // by one. Every other kind must match exactly.
        EXPECT_NEAR(picture.Width(), c.width, c.kind == kMetafile ? 1 : 0);
        EXPECT_NEAR(picture.Height(), c.height, c.kind == kMetafile ? 1 : 0);
    }
}

TEST(Picture, AnyOtherExtensionFailsWithItsName) {
    harness::TempFolder folder;
    // Real JPEG pictures under names the loader doesn't know.
    struct Case {
        std::wstring name;
        std::string expected;
    };
    const Case cases[] = {
        {L"photo.gif", "Unknown picture file extension (.gif)"},
        {L"photo.GIF", "Unknown picture file extension (.GIF)"},
        {L"page.html", "Unknown picture file extension (.html)"},
        {L"scan.tiff", "Unknown picture file extension (.tiff)"},
        {L"photo.jpe", "Unknown picture file extension (.jpe)"},
        {L"photo.jpg.txt", "Unknown picture file extension (.txt)"},
        {L"noextension", "Unknown picture file extension (.)"},
        {L"photo.", "Unknown picture file extension (.)"},
        {L"folder.jpg\\noextension", "Unknown picture file extension (.)"},
    };
    // The directory lets "folder.jpg\noextension" be written. Its dotted directory name must not
    // count as the file's extension.
    CreateDirectoryW((folder.path() + L"folder.jpg").c_str(), nullptr);
    const std::wstring good = folder.path() + L"good.jpg";
    writeFile(good, jpegFile(30, 20));
    ui::TPicture picture;
    picture.LoadFromFile(ui::narrow(good));
    const ui::TGraphic* before = picture.Graphic();
    int changes = 0;
    // The handler is attached after the good load, so it counts only changes caused by the failing
    // loads.
    picture.OnChange = [&](ui::TObject*) { ++changes; };
    for (const Case& c : cases) {
        writeFile(folder.path() + c.name, jpegFile(8, 8));
        try {
            picture.LoadFromFile(ui::narrow(folder.path() + c.name));
            ADD_FAILURE() << "loaded " << ui::narrow(c.name);
        } catch (const ui::Exception& error) {
            EXPECT_EQ(std::string(error.what()), c.expected);
        }
        // NewGraphicForFile is given only the bare name, and must reject it just as LoadFromFile
        // does.
        EXPECT_THROW(ui::NewGraphicForFile(ui::narrow(c.name)), ui::Exception);
    }
    // The graphic is still the same object, sized 30 wide, and no change was ever reported.
    EXPECT_EQ(picture.Graphic(), before);
    EXPECT_EQ(picture.Width(), 30);
    EXPECT_EQ(changes, 0);
}

TEST(Picture, AFailedLoadKeepsThePicture) {
    harness::TempFolder folder;
    const std::wstring good = folder.path() + L"good.bmp";
    writeFile(good, bmpFile(12, 6));
    struct Case {
        const wchar_t* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> cutJpeg = jpegFile(50, 50);
    // Only the first 40 bytes of the JPEG are kept, so the file ends partway through its header
    // data.
    cutJpeg.resize(40);
    const Case cases[] = {
        {L"empty.jpg", {}},
        {L"text.jpg", {'h', 'e', 'l', 'l', 'o'}},
        {L"header only.jpeg", cutJpeg},
        {L"not a bitmap.bmp", jpegFile(5, 5)},
        {L"not an icon.ico", bmpFile(4, 4)},
        {L"not a metafile.emf", {1, 2, 3, 4, 5, 6, 7, 8}},
        {L"missing.jpg", {}},
    };
    ui::TPicture picture;
    picture.LoadFromFile(ui::narrow(good));
    const ui::TGraphic* before = picture.Graphic();
    int changes = 0;
    picture.OnChange = [&](ui::TObject*) { ++changes; };
    for (const Case& c : cases) {
        const std::wstring path = folder.path() + c.name;
        // "missing.jpg" is never written, so loading it exercises a file that does not exist.
        if (std::wstring(c.name) != L"missing.jpg") writeFile(path, c.bytes);
        EXPECT_THROW(picture.LoadFromFile(ui::narrow(path)), ui::Exception) << ui::narrow(c.name);
        EXPECT_EQ(picture.Graphic(), before);
        EXPECT_EQ(picture.Width(), 12);
        EXPECT_EQ(picture.Height(), 6);
    }
    EXPECT_EQ(changes, 0);
}

TEST(Picture, TheDisplayBoxReachesTheGraphicBeforeItLoads) {
    harness::TempFolder folder;
    const std::wstring path = folder.path() + L"big.jpg";
    writeFile(path, jpegFile(1600, 1200));
    ui::TPicture picture;
    picture.SetDisplayBox(190, 127);
    picture.LoadFromFile(ui::narrow(path));
    auto* jpeg = dynamic_cast<ui::TJPEGImage*>(picture.Graphic());
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->DisplayBoxWidth(), 190);
    EXPECT_EQ(jpeg->DisplayBoxHeight(), 127);
    EXPECT_EQ(jpeg->ImageWidth(), 1600);
    EXPECT_EQ(picture.Width(), 190);
    // The height keeps the image's 1600 by 1200 proportions from the box width: 190 * 1200 / 1600
    // = 142.5, which shows as 143.
    EXPECT_EQ(picture.Height(), 143);

    // A box of 0 by 0 lets the next load report the image's full 1600 pixels.
    picture.SetDisplayBox(0, 0);
    picture.LoadFromFile(ui::narrow(path));
    EXPECT_EQ(picture.Width(), 1600);
}

TEST(Picture, SetGraphicAssignAndChangesOfTheGraphic) {
    ui::TPicture picture;
    int changes = 0;
    picture.OnChange = [&](ui::TObject*) { ++changes; };
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Width(), 0);

    picture.SetGraphic(std::make_unique<ui::TBitmap>(5, 4));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.Width(), 5);
    // A change inside the graphic is a change of the picture.
    static_cast<ui::TBitmap*>(picture.Graphic())->SetSize(7, 3);
    EXPECT_EQ(changes, 2);

    ui::TPicture copy;
    copy.Assign(picture);
    ASSERT_NE(copy.Graphic(), nullptr);
    EXPECT_NE(copy.Graphic(), picture.Graphic());
    EXPECT_TRUE(isKind(copy.Graphic(), kBitmap));
    EXPECT_EQ(copy.Width(), 7);
    EXPECT_EQ(copy.Height(), 3);
    // The copy is independent of the source.
    static_cast<ui::TBitmap*>(picture.Graphic())->SetSize(1, 1);
    EXPECT_EQ(copy.Width(), 7);

    ui::TJPEGImage jpeg;
    jpeg.LoadFromStream(jpegFile(21, 13));
    copy.Assign(jpeg);
    EXPECT_TRUE(isKind(copy.Graphic(), kJpeg));
    EXPECT_EQ(copy.Width(), 21);

    copy.Assign(ui::TPicture());
    EXPECT_EQ(copy.Graphic(), nullptr);
    EXPECT_TRUE(copy.Empty());

    picture.SetGraphic(nullptr);
    EXPECT_EQ(picture.Graphic(), nullptr);
    // The four changes were SetGraphic, the resize to 7 by 3, the resize to 1 by 1, and
    // SetGraphic(nullptr). The Assign calls changed only `copy`, so they do not count here.
    EXPECT_EQ(changes, 4);
}

}  // namespace
