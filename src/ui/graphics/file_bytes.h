#pragma once
// Whole files in and out of memory, for the picture loaders.
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// The file's bytes; throws ui::Exception naming the file when it can't be read.
std::vector<uint8_t> readFileBytes(const std::string& path);
// Creates or replaces the file; throws ui::Exception when it can't be written.
void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace ui
