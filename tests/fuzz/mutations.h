#pragma once
// The ways the fuzz driver damages an input: the generic ones every file
// meets on a bad disk or a broken download, the structural ones of a JPEG
// file's marker segments, and the ones of a history file edited by hand or
// written half by a crashed program.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_random.h"

namespace fuzz {

using Bytes = std::vector<uint8_t>;

// One or more of: bit flips, a run of one byte, truncation, random bytes
// written or inserted, a duplicated or removed range, an empty file, a file
// of random bytes.
Bytes MutateBytes(Random& random, Bytes input);

// JPEG damage on top of MutateBytes: marker segments duplicated, removed or
// given wrong lengths, the frame's declared size made huge or zero.
Bytes MutateJpeg(Random& random, Bytes input);

// History damage on top of MutateBytes: invalid UTF-8, NULs, mixed CR, LF
// and CR LF, a 10 MB line, 100,000 lines.
Bytes MutateHistory(Random& random, Bytes input);

// The marker segments of a JPEG file up to its first scan's data: each
// segment's offset (at its 0xFF) and its length including the marker.
struct Segment {
    size_t offset = 0;
    size_t length = 0;
    uint8_t marker = 0;
};
std::vector<Segment> JpegSegments(const Bytes& jpeg);

}  // namespace fuzz
