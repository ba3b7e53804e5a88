#pragma once
// One fuzz case: made from its number alone, and run through the program's
// own code paths: pictures loaded by extension for the preview box (as the
// main window does) and at full size, then drawn; wall.dat read by the
// wallpaper engine and followed by Return to Previous.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_seeds.h"

namespace fuzz {

// How a picture case is loaded.
enum class PicturePath { Preview, Full };

// Case `index` of `kind` under `seed`: one of the kind's seeds, damaged.
Bytes MakeCase(uint64_t seed, InputKind kind, uint64_t index);

// Runs one case in `folder` (which it writes its file into). The errors the
// code reports for bad input (exceptions) are expected outcomes; only a crash
// or a hang is a finding.
void RunCase(InputKind kind, PicturePath path, const Bytes& input, const std::string& folder);

}  // namespace fuzz
