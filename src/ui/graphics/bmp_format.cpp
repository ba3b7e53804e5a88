/*
 * Reads and writes BMP headers. parseBmpFile checks a file's headers against its length and
 * accepts the 12-byte core header or any header of 40 bytes or more. It rebuilds the description
 * as a 40-byte info header followed by bit-field masks or a palette of four-byte entries, and
 * points the pixel bits into the file itself, ready for StretchDIBits. bmp24Headers builds the 54
 * bytes in front of a 24-bit bottom-up picture.
 */
#include "ui/graphics/bmp_format.h"

#include <cstring>

#include "ui/core/object.h"

namespace ui {

namespace {

constexpr size_t fileHeaderSize = 14;
constexpr size_t coreHeaderSize = 12;
constexpr size_t infoHeaderSize = 40;
// Larger pictures than this are refused rather than allocated.
constexpr int64_t maxPixels = 64ll * 1024 * 1024;
// Run-length coded pictures are small palette pictures; a few bytes of runs
// can declare any size, so they get a lower limit.
constexpr int64_t maxRlePixels = 16ll * 1024 * 1024;

// Little-endian readers and writers, the byte order of every BMP field.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
void put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

[[noreturn]] void invalid() { throw Exception("Bitmap image is not valid"); }

}  // namespace

DibPicture parseBmpFile(const std::vector<uint8_t>& file) {
    const size_t size = file.size();
    const uint8_t* data = file.data();
    // A file needs at least the file header and a core header, 14 + 12 = 26 bytes, starting with
    // 'BM'.
    if (size < fileHeaderSize + coreHeaderSize || data[0] != 'B' || data[1] != 'M') invalid();
    const size_t bitsOffset = u32(data + 10);
    const uint8_t* header = data + fileHeaderSize;
    // The header's first field is its own size; it selects the layout below and must fit in the
    // file.
    const size_t headerSize = u32(header);
    if (headerSize > size - fileHeaderSize) invalid();

    int64_t width = 0, height = 0;
    unsigned planes = 0, bitCount = 0;
    uint32_t compression = BI_RGB, imageSize = 0, coloursUsed = 0;
    size_t paletteEntrySize = 4;
    uint32_t masks[3] = {0, 0, 0};
    bool masksInHeader = false;
    // The core header stores 16-bit unsigned sizes and three-byte palette entries.
    if (headerSize == coreHeaderSize) {
        width = u16(header + 4);
        height = u16(header + 6);
        planes = u16(header + 8);
        bitCount = u16(header + 10);
        paletteEntrySize = 3;
    } else if (headerSize >= infoHeaderSize) {
        width = static_cast<int32_t>(u32(header + 4));
        height = static_cast<int32_t>(u32(header + 8));
        planes = u16(header + 12);
        bitCount = u16(header + 14);
        compression = u32(header + 16);
        imageSize = u32(header + 20);
        coloursUsed = u32(header + 32);
        // Headers of 52 bytes or more carry the three masks themselves.
        if (headerSize >= infoHeaderSize + 12) {
            masksInHeader = true;
            for (int i = 0; i < 3; ++i) masks[i] = u32(header + 40 + 4 * i);
        }
    } else {
        invalid();
    }

    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (width < 0 || planes != 1) invalid();
    // Each side is at most 2^31 here, so the product fits in int64_t; 8192 x 8192, exactly 64 Mi
    // pixels, is the largest square accepted.
    if (width > 0 && height > 0 && width * height > maxPixels) throw Exception("Bitmap image is too large");
    switch (bitCount) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: invalid();
    }
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    // 4096 x 4096 is the largest run-length coded square accepted.
    if (rle && width * height > maxRlePixels) throw Exception("Bitmap image is too large");
    if (compression == BI_RLE8 && bitCount != 8) invalid();
    if (compression == BI_RLE4 && bitCount != 4) invalid();
    if (compression == BI_BITFIELDS && bitCount != 16 && bitCount != 32) invalid();
    if (compression != BI_RGB && !rle && compression != BI_BITFIELDS) invalid();
    if (rle && topDown) invalid();

    // Bit-field masks follow a 40-byte header; later headers hold them.
    size_t tableOffset = fileHeaderSize + headerSize;
    // After a 40-byte header, the three masks come next in the file, ahead of any palette.
    if (compression == BI_BITFIELDS && !masksInHeader) {
        if (tableOffset + 12 > size) invalid();
        for (int i = 0; i < 3; ++i) masks[i] = u32(data + tableOffset + 4 * i);
        tableOffset += 12;
    }
    size_t colours = 0;
    // Only depths of 8 bits or less have a palette. coloursUsed 0 means the full 2^bitCount, such
    // as 256 entries at 8 bits; more than that is invalid.
    if (bitCount <= 8) {
        const size_t most = size_t{1} << bitCount;
        colours = coloursUsed == 0 ? most : coloursUsed;
        if (colours > most) invalid();
    }
    // The whole palette must lie inside the file: 256 four-byte entries after a 40-byte header
    // take bytes 54 to 1077.
    if (tableOffset + colours * paletteEntrySize > size) invalid();

    // Rows are padded to 32 bits: 10 pixels at 4 bits are 40 bits, rounded up to 64, so 8 bytes
    // per row.
    const size_t stride = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
    // Run-length data has no fixed row size, so its length is the header's imageSize, which must
    // be non-zero for a non-empty picture.
    const size_t bitsSize = rle ? imageSize : stride * static_cast<size_t>(height);
    // The size is compared with the space left after bitsOffset instead of adding the two, so a
    // huge offset or size can't wrap around.
    if (bitsOffset > size || bitsSize > size - bitsOffset || (rle && bitsSize == 0 && width > 0 && height > 0))
        invalid();

    DibPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    // bits points into `file`, so the vector must outlive the returned picture.
    picture.bits = data + bitsOffset;
    // Room for the 40-byte header, 12 bytes of masks and at least one four-byte entry; without
    // masks the palette starts right after the header.
    picture.info.assign(infoHeaderSize + 12 + std::max<size_t>(colours, 1) * 4, 0);
    uint8_t* info = picture.info.data();
    put32(info, infoHeaderSize);
    put32(info + 4, static_cast<uint32_t>(width));
    put32(info + 8, static_cast<uint32_t>(topDown ? -height : height));
    put16(info + 12, 1);
    put16(info + 14, bitCount);
    put32(info + 16, compression);
    put32(info + 20, static_cast<uint32_t>(bitsSize));
    put32(info + 32, static_cast<uint32_t>(colours));
    uint8_t* table = info + infoHeaderSize;
    if (compression == BI_BITFIELDS) {
        for (int i = 0; i < 3; ++i) put32(table + 4 * i, masks[i]);
        table += 12;
    }
    for (size_t i = 0; i < colours; ++i) {
        const uint8_t* entry = data + tableOffset + i * paletteEntrySize;
        // Core entries are three bytes, the others four; only blue, green and red are copied, and
        // the fourth byte stays zero.
        std::memcpy(table + i * 4, entry, 3);
    }
    return picture;
}

std::vector<uint8_t> bmp24Headers(int width, int height) {
    // Each row of 24-bit pixels is padded to four bytes: width 5 gives 16 bytes per row.
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * static_cast<uint32_t>(height);
    // Pixels start right after the 14-byte file header and the 40-byte info header, at byte 54.
    const uint32_t offset = fileHeaderSize + infoHeaderSize;
    std::vector<uint8_t> headers(offset, 0);
    uint8_t* p = headers.data();
    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, offset + imageSize);
    put32(p + 10, offset);
    uint8_t* info = p + fileHeaderSize;
    put32(info, infoHeaderSize);
    put32(info + 4, static_cast<uint32_t>(width));
    // A positive height declares the rows bottom-up.
    put32(info + 8, static_cast<uint32_t>(height));
    put16(info + 12, 1);
    put16(info + 14, 24);
    put32(info + 16, BI_RGB);
    put32(info + 20, imageSize);
    return headers;
}

}  // namespace ui
