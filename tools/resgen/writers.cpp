/*
 * Builds BMP and ICO files in memory and writes each with a single saveFile call, which throws if
 * opening or writing fails. LittleEndianWriter appends integers low byte first, and both writers
 * share infoHeader for their BITMAPINFOHEADER. writeIco encodes every image into its own blob
 * first, because the directory entries need each blob's size and offset before the blobs are
 * appended.
 */
#include "writers.h"

#include <fstream>
#include <stdexcept>

namespace {

class LittleEndianWriter {
public:
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v) {
        u8(v & 0xFF);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    std::vector<uint8_t> bytes;
};

void saveFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(path + ": cannot write");
}

// The BITMAPINFOHEADER shared by BMP files and icon images.
void infoHeader(LittleEndianWriter& w, int width, int height, int bits, uint32_t imageSize) {
    w.u32(40);
    w.u32(width);
    w.u32(height);
    w.u16(1);
    w.u16(bits);
    w.u32(0);  // BI_RGB
    w.u32(imageSize);
    w.u32(2835);  // 72 dpi
    w.u32(2835);
    w.u32(0);
    w.u32(0);
}

}  // namespace

void writeBmp(const std::string& path, const ArtImage& image, uint32_t transparentColour) {
    // Rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to a stride of
    // 16.
    const uint32_t stride = (image.width * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * image.height;
    LittleEndianWriter w;
    w.u16(0x4D42);
    w.u32(14 + 40 + imageSize);
    w.u32(0);
    w.u32(14 + 40);
    infoHeader(w, image.width, image.height, 24, imageSize);
    // A positive height means bottom-up order, so the last art row is written first.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
            // Only fully transparent pixels take the key colour; the alpha byte is then dropped,
            // since 24-bit pixels hold only blue, green and red.
            if ((p >> 24) == 0) p = transparentColour;
            w.u8(p & 0xFF);
            w.u8((p >> 8) & 0xFF);
            w.u8((p >> 16) & 0xFF);
        }
        for (uint32_t pad = image.width * 3; pad < stride; ++pad) w.u8(0);
    }
    saveFile(path, w.bytes);
}

void writeIco(const std::string& path, const std::vector<ArtImage>& images) {
    std::vector<std::vector<uint8_t>> blobs;
    for (const ArtImage& img : images) {
        // Mask rows hold one bit per pixel, padded to 4 bytes: width 16 gives 4 bytes, width 48
        // gives 8.
        const uint32_t maskStride = ((img.width + 31) / 32) * 4;
        LittleEndianWriter w;
        // Icon images store twice the height: the colour rows, then the AND mask.
        infoHeader(w, img.width, img.height * 2, 32, img.width * img.height * 4 + maskStride * img.height);
        for (int y = img.height - 1; y >= 0; --y)
            for (int x = 0; x < img.width; ++x) w.u32(img.pixels[static_cast<size_t>(y) * img.width + x]);
        for (int y = img.height - 1; y >= 0; --y) {
            std::vector<uint8_t> row(maskStride, 0);
            for (int x = 0; x < img.width; ++x)
                if ((img.pixels[static_cast<size_t>(y) * img.width + x] >> 24) == 0) row[x / 8] |= 0x80 >> (x % 8);
            for (uint8_t b : row) w.u8(b);
        }
        blobs.push_back(std::move(w.bytes));
    }
    LittleEndianWriter w;
    w.u16(0);
    w.u16(1);
    w.u16(static_cast<uint16_t>(images.size()));
    // Blobs start after the 6-byte header and one 16-byte entry per image; with two images the
    // first blob sits at offset 38.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // Sizes of 256 or more are stored as 0, which the icon format reads as 256.
        w.u8(images[i].width >= 256 ? 0 : images[i].width);
        w.u8(images[i].height >= 256 ? 0 : images[i].height);
        w.u8(0);
        w.u8(0);
        w.u16(1);
        w.u16(32);
        w.u32(static_cast<uint32_t>(blobs[i].size()));
        w.u32(offset);
        offset += static_cast<uint32_t>(blobs[i].size());
    }
    for (auto& b : blobs) w.bytes.insert(w.bytes.end(), b.begin(), b.end());
    saveFile(path, w.bytes);
}
