#include "bmp_gif_writers.h"

#include <stdexcept>
#include <string>

namespace {

void putU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

// Packs variable-width LZW codes least significant bit first and cuts the stream
// into the length-prefixed sub-blocks of at most 255 bytes that GIF requires.
class CodeStream {
public:
    explicit CodeStream(std::vector<uint8_t>& out) : out_(out) {}

    void put(uint32_t code, int width) {
        bits_ |= code << count_;
        count_ += width;
        while (count_ >= 8) {
            byte(static_cast<uint8_t>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }

    void finish() {
        if (count_ > 0) byte(static_cast<uint8_t>(bits_ & 0xFF));
        bits_ = 0;
        count_ = 0;
        flushBlock();
        out_.push_back(0);  // block terminator
    }

private:
    void byte(uint8_t b) {
        block_.push_back(b);
        if (block_.size() == 255) flushBlock();
    }
    void flushBlock() {
        if (block_.empty()) return;
        out_.push_back(static_cast<uint8_t>(block_.size()));
        out_.insert(out_.end(), block_.begin(), block_.end());
        block_.clear();
    }

    std::vector<uint8_t>& out_;
    std::vector<uint8_t> block_;
    uint32_t bits_ = 0;
    int count_ = 0;
};

// GIF's LZW variant: codes start one bit wider than the pixel depth, grow up to 12
// bits as the table fills, and a clear code restarts the table when it is full.
void compressLzw(const std::vector<uint8_t>& pixels, int minCodeSize, std::vector<uint8_t>& out) {
    const uint32_t clearCode = 1u << minCodeSize;
    const uint32_t endCode = clearCode + 1;
    constexpr uint32_t kMaxCode = 4095;
    // table[prefix * 256 + byte] is the code for prefix+byte, or 0 if not yet known
    // (0 is never a valid code for a string longer than one byte).
    std::vector<uint16_t> table(4096 * 256, 0);
    uint32_t nextCode = endCode + 1;
    int width = minCodeSize + 1;

    CodeStream stream(out);
    stream.put(clearCode, width);
    uint32_t prefix = pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
        const uint8_t pixel = pixels[i];
        const size_t key = static_cast<size_t>(prefix) * 256 + pixel;
        if (table[key] != 0) {
            prefix = table[key];
            continue;
        }
        stream.put(prefix, width);
        // The decoder adds its entry one code later than we do, so widen only when
        // the code about to be assigned no longer fits.
        if (nextCode >= (1u << width) && width < 12) ++width;
        if (nextCode >= kMaxCode) {
            stream.put(clearCode, width);
            std::fill(table.begin(), table.end(), 0);
            nextCode = endCode + 1;
            width = minCodeSize + 1;
        } else {
            table[key] = static_cast<uint16_t>(nextCode++);
        }
        prefix = pixel;
    }
    stream.put(prefix, width);
    if (nextCode >= (1u << width) && width < 12) ++width;
    stream.put(endCode, width);
    stream.finish();
}

}  // namespace

std::vector<uint8_t> encodeBmp(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
        throw std::invalid_argument("BMP encoder: picture has no pixels or a wrong buffer size");
    const uint32_t stride = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = stride * static_cast<uint32_t>(image.height);
    constexpr uint32_t kHeaders = 14 + 40;

    std::vector<uint8_t> out;
    out.reserve(kHeaders + pixelBytes);
    // BITMAPFILEHEADER
    out.push_back('B');
    out.push_back('M');
    putU32(out, kHeaders + pixelBytes);
    putU32(out, 0);
    putU32(out, kHeaders);
    // BITMAPINFOHEADER; a positive height means the bottom row comes first.
    putU32(out, 40);
    putU32(out, static_cast<uint32_t>(image.width));
    putU32(out, static_cast<uint32_t>(image.height));
    putU16(out, 1);
    putU16(out, 24);
    putU32(out, 0);  // BI_RGB
    putU32(out, pixelBytes);
    putU32(out, 2835);  // 72 dpi in pixels per metre
    putU32(out, 2835);
    putU32(out, 0);
    putU32(out, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.pixel(x, y);
            out.push_back(p[2]);  // BMP stores blue, green, red
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        for (uint32_t pad = static_cast<uint32_t>(image.width) * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> encodeGif(const IndexedImage& image) {
    if (image.width <= 0 || image.height <= 0 || image.width > 65535 || image.height > 65535)
        throw std::invalid_argument("GIF encoder: picture size out of range");
    if (image.indices.size() != static_cast<size_t>(image.width) * image.height)
        throw std::invalid_argument("GIF encoder: wrong number of pixels");
    if (image.palette.empty() || image.palette.size() > 256)
        throw std::invalid_argument("GIF encoder: palette must hold 1 to 256 colours");

    // The colour table holds 2^(depth) entries; pad the palette up to that.
    int depth = 1;
    while ((1u << depth) < image.palette.size()) ++depth;
    for (uint8_t index : image.indices)
        if (index >= image.palette.size())
            throw std::invalid_argument("GIF encoder: pixel refers to colour " + std::to_string(index) +
                                        " beyond the palette");

    std::vector<uint8_t> out;
    for (char c : std::string("GIF89a")) out.push_back(static_cast<uint8_t>(c));
    // Logical screen descriptor with a global colour table.
    putU16(out, static_cast<uint32_t>(image.width));
    putU16(out, static_cast<uint32_t>(image.height));
    out.push_back(static_cast<uint8_t>(0x80 | ((depth - 1) << 4) | (depth - 1)));
    out.push_back(0);  // background colour index
    out.push_back(0);  // no aspect ratio information
    for (size_t i = 0; i < (1u << depth); ++i) {
        const auto colour = i < image.palette.size() ? image.palette[i] : std::array<uint8_t, 3>{0, 0, 0};
        out.insert(out.end(), colour.begin(), colour.end());
    }
    // Image descriptor: whole screen, not interlaced, no local table.
    out.push_back(0x2C);
    putU16(out, 0);
    putU16(out, 0);
    putU16(out, static_cast<uint32_t>(image.width));
    putU16(out, static_cast<uint32_t>(image.height));
    out.push_back(0);
    // LZW needs a minimum code size of at least 2, even for two-colour pictures.
    const int minCodeSize = std::max(2, depth);
    out.push_back(static_cast<uint8_t>(minCodeSize));
    compressLzw(image.indices, minCodeSize, out);
    out.push_back(0x3B);  // trailer
    return out;
}
