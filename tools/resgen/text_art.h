#pragma once
// Pictures kept as readable text in the repository: a palette of one-letter
// colour names followed by rows of those letters.
//
//   # comment
//   size 16 16
//   . none            <- "none" is transparent
//   k 000000          <- RRGGBB
//   pixels
//   ....kkkk....
//
// A file may hold several images (each starting with "size"), used for the
// several sizes of one icon.
#include <cstdint>
#include <string>
#include <vector>

struct ArtImage {
    int width = 0;
    int height = 0;
    // Top row first; 0xAARRGGBB, alpha 0 for transparent pixels.
    std::vector<uint32_t> pixels;
};

// Throws std::runtime_error with the file name and line on any malformed input.
std::vector<ArtImage> readTextArt(const std::string& path);
