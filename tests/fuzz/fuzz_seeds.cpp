/*
 * Builds, for each input kind, a few small well-formed sample files that fuzz cases are made from,
 * and maps each kind to a name and a file extension. Seeds(kind) builds a kind's set on its first
 * call and keeps it in a function-static table, so later calls return the same vectors; the worker
 * calls it before its first case so that building is not timed with a case. JPEG seeds come from
 * the test encoder, BMP headers are written by hand, ICO comes from a system icon, WMF and EMF are
 * recorded through GDI, and history seeds are plain text.
 */
#include "fuzz/fuzz_seeds.h"

#include <windows.h>

#include <cstring>

#include "ui/graphics/bmp_format.h"
#include "ui/graphics/icon.h"
#include "ui/graphics/jpeg_writer.h"

namespace fuzz {
namespace {

// Writes the low `bytes` bytes of `value`, least significant first; for example 0x1234 with 2
// gives 0x34 then 0x12.
void PutLittleEndian(Bytes& data, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) data.push_back(uint8_t(value >> (8 * i)));
}

std::vector<Bytes> JpegSeeds() {
    // Each seed fills its rows with a repeating gradient, x * 7 + y * 13 cut to a byte; x = 40, y
    // = 1 gives 293, stored as 37. RGB input is stored as YCbCr; other colour spaces are stored as
    // they come in.
    const auto params = [](int width, int height, J_COLOR_SPACE input) {
        jpegtest::JpegParams p;
        p.width = width;
        p.height = height;
        p.input = input;
        p.stored = input == JCS_RGB ? JCS_YCbCr : input;
        const int components = jpegtest::componentsOf(input);
        p.fillRow = [width, components](int y, uint8_t* row) {
            for (int x = 0; x < width * components; ++x) row[x] = uint8_t(x * 7 + y * 13);
        };
        return p;
    };
    std::vector<Bytes> seeds;
    seeds.push_back(jpegtest::encodeJpeg(params(40, 24, JCS_RGB)));
    auto progressive = params(33, 17, JCS_RGB);
    progressive.progressive = true;
    seeds.push_back(jpegtest::encodeJpeg(progressive));
    auto arithmetic = params(24, 24, JCS_RGB);
    arithmetic.arithmetic = true;
    seeds.push_back(jpegtest::encodeJpeg(arithmetic));
    seeds.push_back(jpegtest::encodeJpeg(params(20, 30, JCS_GRAYSCALE)));
    seeds.push_back(jpegtest::encodeJpeg(params(16, 16, JCS_CMYK)));
    auto restarts = params(48, 32, JCS_RGB);
    restarts.restartRows = 1;
    restarts.fullChroma = true;
    seeds.push_back(jpegtest::encodeJpeg(restarts));
    return seeds;
}

// A BMP file with a 40-byte info header; `masks` (bit fields) and `palette`
// (4 bytes an entry) follow it, then `pixels` as they are.
Bytes BmpFile(int width, int height, int bitCount, uint32_t compression, const Bytes& masks, const Bytes& palette,
              const Bytes& pixels) {
    Bytes file = {'B', 'M'};
    // The pixels start after the 14-byte file header, the 40-byte info header, the masks and the
    // palette. For the 8-bit seed, 16 palette entries take 64 bytes, so the offset is 118, and 72
    // pixel bytes make the file 190 bytes.
    const uint32_t offset = 14 + 40 + uint32_t(masks.size() + palette.size());
    PutLittleEndian(file, offset + uint32_t(pixels.size()), 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, offset, 4);
    PutLittleEndian(file, 40, 4);
    PutLittleEndian(file, uint32_t(width), 4);
    PutLittleEndian(file, uint32_t(height), 4);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, uint32_t(bitCount), 2);
    PutLittleEndian(file, compression, 4);
    PutLittleEndian(file, uint32_t(pixels.size()), 4);
    PutLittleEndian(file, 2835, 4);
    PutLittleEndian(file, 2835, 4);
    // The colours-used field is the palette's entry count, taken as 4 bytes an entry.
    PutLittleEndian(file, uint32_t(palette.size() / 4), 4);
    PutLittleEndian(file, 0, 4);
    file.insert(file.end(), masks.begin(), masks.end());
    file.insert(file.end(), palette.begin(), palette.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

std::vector<Bytes> BmpSeeds() {
    std::vector<Bytes> seeds;
    uint8_t row[64 * 3];
    for (int i = 0; i < 64 * 3; ++i) row[i] = uint8_t(i * 5);
    // The callback returns the same row for every line; 21 pixels of 3 bytes read 63 of the row's
    // 192 bytes.
    seeds.push_back(ui::writeBmp24(21, 13, [&](int) { return row; }));

    Bytes palette;
    // Entry i repeats i * 0x10 in each of its three colour bytes, so entry 3 is 0x303030.
    for (int i = 0; i < 16; ++i) PutLittleEndian(palette, uint32_t(i * 0x101010), 4);
    Bytes indexed;  // 8 bits, 12 x 6 (rows padded to 12)
    for (int i = 0; i < 12 * 6; ++i) indexed.push_back(uint8_t(i % 16));
    seeds.push_back(BmpFile(12, 6, 8, BI_RGB, {}, palette, indexed));
    // RLE8: a run, an absolute run, a move, an end of line, the end.
    const Bytes rle8 = {4, 1, 0, 3, 2, 3, 4, 0, 0, 2, 1, 1, 3, 5, 0, 0, 6, 7, 0, 1};
    seeds.push_back(BmpFile(8, 4, 8, BI_RLE8, {}, palette, rle8));
    const Bytes rle4 = {6, 0x12, 0, 4, 0x34, 0x56, 0, 0, 2, 0x77, 0, 1};
    seeds.push_back(BmpFile(8, 3, 4, BI_RLE4, {}, palette, rle4));
    Bytes masks;  // 16 bits 5-6-5
    PutLittleEndian(masks, 0xF800, 4);
    PutLittleEndian(masks, 0x07E0, 4);
    PutLittleEndian(masks, 0x001F, 4);
    // 10 pixels of 2 bytes give 20-byte rows, already a multiple of 4, so 5 rows take 100 bytes
    // with no padding.
    Bytes wide(10 * 2 * 5, 0x5A);
    seeds.push_back(BmpFile(10, 5, 16, BI_BITFIELDS, masks, {}, wide));
    Bytes mono(4 * 8, 0xA5);  // 1 bit, top-down
    Bytes twoColours;
    PutLittleEndian(twoColours, 0x000000, 4);
    PutLittleEndian(twoColours, 0xFFFFFF, 4);
    // 17 one-bit pixels need 3 bytes, padded to 4, so 8 rows take the 32 bytes of `mono`.
    seeds.push_back(BmpFile(17, -8, 1, BI_RGB, {}, twoColours, mono));
    return seeds;
}

std::vector<Bytes> IcoSeeds() {
    ui::TIcon icon;
    icon.LoadFromResourceID(nullptr, 32512 /* IDI_APPLICATION */, 32);
    Bytes file;
    icon.SaveToStream(file);
    return {file};
}

// A plain metafile of a few shapes, and the same with the placeable header.
std::vector<Bytes> WmfSeeds() {
    HDC dc = CreateMetaFileW(nullptr);
    SetWindowExtEx(dc, 100, 60, nullptr);
    Rectangle(dc, 5, 5, 60, 40);
    Ellipse(dc, 20, 10, 90, 55);
    TextOutW(dc, 10, 20, L"Fuzz", 4);
    HMETAFILE metafile = CloseMetaFile(dc);
    // The first call, given no buffer, returns the size needed; the second call copies the bits
    // into a buffer of that size.
    Bytes plain(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, UINT(plain.size()), plain.data());
    DeleteMetaFile(metafile);

    Bytes placeable;
    PutLittleEndian(placeable, 0x9AC6CDD7, 4);
    PutLittleEndian(placeable, 0, 2);
    const uint16_t box[4] = {0, 0, 100, 60};
    for (uint16_t v : box) PutLittleEndian(placeable, v, 2);
    PutLittleEndian(placeable, 96, 2);
    PutLittleEndian(placeable, 0, 4);
    uint16_t checksum = 0;
    // The checksum is the XOR of the header's ten 16-bit words written so far, which fill 20
    // bytes, and is appended as the header's last field.
    for (size_t i = 0; i < placeable.size(); i += 2) checksum ^= uint16_t(placeable[i] | placeable[i + 1] << 8);
    PutLittleEndian(placeable, checksum, 2);
    placeable.insert(placeable.end(), plain.begin(), plain.end());
    return {plain, placeable};
}

std::vector<Bytes> EmfSeeds() {
    const RECT frame = {0, 0, 2000, 1200};  // 0.01 mm
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    Rectangle(dc, 5, 5, 60, 40);
    const POINT points[] = {{10, 10}, {70, 20}, {40, 45}};
    Polygon(dc, points, 3);
    TextOutW(dc, 10, 20, L"Fuzz", 4);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    // Same two-step call as for the WMF: first the size, then the copy.
    Bytes file(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, UINT(file.size()), file.data());
    DeleteEnhMetaFile(metafile);
    return {file};
}

// Copies the characters byte for byte, with no terminator added.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::vector<Bytes> HistorySeeds() {
    return {
        Text("C:\\windows\\Web\\Wallpaper\\Dunes.jpg\r\nC:\\Pictures\\Harbour.bmp\r\n"),
        Text("C:\\\xD0\x9E\xD0\xB1\xD0\xBE\xD0\xB8\\\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE.jpg\r\n"
             "D:\\\xE5\xA3\x81\xE7\xB4\x99\\\xE5\xB1\xB1.bmp\r\n"),
        Text("C:\\Caf\xE9\\r\xE9sum\xE9.jpg\r\n\r\nC:\\VORN\\Amber Tide\\Amber Tide.html\r\n"),
        Text("\xEF\xBB\xBF" "C:\\a.jpg\nC:\\b.jpg\rC:\\c.jpg"),
        Text(""),
    };
}

}  // namespace

const char* KindName(InputKind kind) {
    // Indexed by the enum's value, so this order must follow InputKind's order.
    static const char* const kNames[] = {"jpeg", "bmp", "ico", "wmf", "emf", "walldat"};
    return kNames[int(kind)];
}

const char* KindExtension(InputKind kind) {
    // History has no extension here; the supervisor's Save uses ".dat" for it.
    static const char* const kExtensions[] = {".jpg", ".bmp", ".ico", ".wmf", ".emf", ""};
    return kExtensions[int(kind)];
}

const std::vector<Bytes>& Seeds(InputKind kind) {
    static std::vector<Bytes> seeds[kInputKinds];
    std::vector<Bytes>& found = seeds[int(kind)];
    // An empty vector means not built yet; each builder returns at least one seed, so each kind is
    // built at most once.
    if (found.empty()) {
        switch (kind) {
            case InputKind::Jpeg: found = JpegSeeds(); break;
            case InputKind::Bmp: found = BmpSeeds(); break;
            case InputKind::Ico: found = IcoSeeds(); break;
            case InputKind::Wmf: found = WmfSeeds(); break;
            case InputKind::Emf: found = EmfSeeds(); break;
            case InputKind::History: found = HistorySeeds(); break;
        }
    }
    return found;
}

}  // namespace fuzz
