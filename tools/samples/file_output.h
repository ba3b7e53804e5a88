// Checked file system output. Every failure becomes an exception naming the path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

// Creates the folder and any missing parents; fails if the path exists as a file.
void ensureFolder(const std::filesystem::path& folder);

// Replaces the file's contents. The data goes to a temporary file beside it first and
// is renamed over the target only once it is complete, so an interrupted run never
// leaves a truncated picture behind.
void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
void writeFile(const std::filesystem::path& file, std::string_view text);

// Deletes a file left by an earlier run if it exists; a missing file is fine.
void removeStaleFile(const std::filesystem::path& file);
