#pragma once
// The BMP file format: reading any variant into a form GDI can draw, and
// writing a 24-bit file.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ui {

// A BMP file's picture as GDI takes it: a BITMAPINFO (always with a 40-byte
// BITMAPINFOHEADER, then the three masks of bit-field pictures, then the
// colour table) and the pixel data, which points into the file's bytes.
struct DibPicture {
    std::vector<uint8_t> info;
    const uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;  // always positive

    const BITMAPINFO* bitmapInfo() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// Checks every size and offset against the file before anything is read, so
// damaged or hostile files fail with ui::Exception instead of reading past
// the end. A 0 x 0 picture is accepted (what an empty bitmap saves).
DibPicture parseBmpFile(const std::vector<uint8_t>& file);

// The file and info headers of a 24-bit BMP file of width x height.
std::vector<uint8_t> bmp24Headers(int width, int height);

// A 24-bit BMP file of width x height; rows(y) gives the top-down row y in
// blue, green, red order with at least width * 3 bytes.
template <typename RowSource>
std::vector<uint8_t> writeBmp24(int width, int height, RowSource rows) {
    std::vector<uint8_t> file = bmp24Headers(width, height);
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const size_t headers = file.size();
    file.resize(headers + stride * static_cast<size_t>(height), 0);
    // BMP rows run bottom-up.
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rows(y);
        std::copy(row, row + static_cast<size_t>(width) * 3,
                  file.begin() + static_cast<ptrdiff_t>(headers + stride * static_cast<size_t>(height - 1 - y)));
    }
    return file;
}

}  // namespace ui
