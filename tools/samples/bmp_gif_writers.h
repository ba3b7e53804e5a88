// Encoders for the two uncompressed-or-simple formats Windows has always shown:
// 24-bit BMP and palette GIF.
#pragma once

#include "image.h"

#include <array>
#include <cstdint>
#include <vector>

// A 24-bit BI_RGB bitmap, rows stored bottom-up and padded to four bytes.
std::vector<uint8_t> encodeBmp(const Image& image);

// A picture of palette indices with its colour table (at most 256 entries).
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;  // row-major, top row first
    std::vector<std::array<uint8_t, 3>> palette;
};

// A GIF89a file with one LZW-compressed image and a global colour table.
std::vector<uint8_t> encodeGif(const IndexedImage& image);
