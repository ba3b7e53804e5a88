#pragma once
// Appending the little-endian numbers of Windows file formats (BMP, ICO) to
// a byte buffer.
#include <cstdint>
#include <vector>

namespace ui {

inline void AppendLE16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void AppendLE32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace ui
