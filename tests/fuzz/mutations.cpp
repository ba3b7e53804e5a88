/*
 * Generic byte mutations change a vector in place and are chosen at random by MutateBytes. The
 * JPEG and history mutators first make a structural change and may then, or instead, pass the
 * result to MutateBytes. JpegSegments walks the marker segments from just after SOI up to SOS, and
 * gives MutateJpeg the offsets and lengths it duplicates, removes or rewrites. Every choice comes
 * from the caller's Random, so the same Random state yields the same output. Mutators that need a
 * position return at once on empty input, while Truncate and RandomBytes also work on it.
 */
#include "fuzz/mutations.h"

#include <algorithm>

namespace fuzz {
namespace {

void FlipBits(Random& random, Bytes& data) {
    if (data.empty()) return;
    // One to eight flips, each of one bit in a randomly chosen byte; the same bit can be hit
    // twice, which undoes the flip.
    const size_t flips = 1 + random.Below(8);
    for (size_t i = 0; i < flips; ++i) data[random.Below(data.size())] ^= uint8_t(1u << random.Below(8));
}

void ByteRun(Random& random, Bytes& data) {
    if (data.empty()) return;
    // Half the runs use one of these four fixed values, the other half a random byte.
    static const uint8_t kRunBytes[] = {0x00, 0xFF, 0x7F, 0x80};
    const uint8_t value = random.OneIn(2) ? kRunBytes[random.Below(4)] : random.Byte();
    const size_t start = random.Below(data.size());
    // The run is clipped at the end of the data: with 10 bytes and start 7, a drawn length of 30
    // becomes 3.
    const size_t length = std::min(data.size() - start, 1 + random.Below(64));
    std::fill_n(data.begin() + start, length, value);
}

// Below(size + 1) allows both 0, which leaves an empty file, and the full size, which leaves the
// data unchanged.
void Truncate(Random& random, Bytes& data) { data.resize(random.Below(data.size() + 1)); }

void RandomBytes(Random& random, Bytes& data) {
    const size_t count = 1 + random.Below(16);
    // at may equal the size, which means appending.
    const size_t at = random.Below(data.size() + 1);
    Bytes noise(count);
    for (auto& b : noise) b = random.Byte();
    // Overwriting happens only when the noise fits wholly inside the data; otherwise it is
    // inserted. With 10 bytes, at 8 and count 4, the noise is inserted.
    if (random.OneIn(2) || at + count > data.size())
        data.insert(data.begin() + at, noise.begin(), noise.end());
    else
        std::copy(noise.begin(), noise.end(), data.begin() + at);
}

void DuplicateRange(Random& random, Bytes& data) {
    if (data.empty()) return;
    const size_t start = random.Below(data.size());
    const size_t length = std::min(data.size() - start, 1 + random.Below(256));
    // The range is copied first, because inserting a vector's own elements into it can invalidate
    // the source iterators.
    const Bytes copy(data.begin() + start, data.begin() + start + length);
    // The copy may land anywhere, including at the very end.
    data.insert(data.begin() + random.Below(data.size() + 1), copy.begin(), copy.end());
}

void RemoveRange(Random& random, Bytes& data) {
    if (data.empty()) return;
    const size_t start = random.Below(data.size());
    const size_t length = std::min(data.size() - start, 1 + random.Below(256));
    data.erase(data.begin() + start, data.begin() + start + length);
}

void PutBigEndian16(Bytes& data, size_t at, unsigned value) {
    // Writes only when both bytes lie inside the data; otherwise nothing changes.
    if (at + 1 >= data.size()) return;
    data[at] = uint8_t(value >> 8);
    data[at + 1] = uint8_t(value);
}

// Frame headers: SOF0..SOF15 without DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameMarker(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

std::vector<Segment> JpegSegments(const Bytes& jpeg) {
    std::vector<Segment> segments;
    if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return segments;
    size_t at = 2;
    // The walk stops at the first byte that is not 0xFF, or when fewer than four bytes are left
    // for a marker and its length.
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const uint8_t marker = jpeg[at + 1];
        // The length field counts itself but not the marker, hence the added 2: bytes FF E0 00 10
        // give a segment of 2 + 16 = 18 bytes.
        const size_t length = 2 + (size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
        // A segment that runs past the end is left out and ends the walk.
        if (at + length > jpeg.size()) break;
        segments.push_back({at, length, marker});
        if (marker == 0xDA) break;  // the scan's entropy-coded data follows
        at += length;
    }
    return segments;
}

Bytes MutateBytes(Random& random, Bytes input) {
    // One case in 200 becomes empty, and one in 200 of the rest becomes 0 to 4095 random bytes.
    if (random.OneIn(200)) return {};
    if (random.OneIn(200)) {
        Bytes noise(random.Below(4096));
        for (auto& b : noise) b = random.Byte();
        return noise;
    }
    // One to three rounds, each acting on the result of the rounds before it.
    const size_t rounds = 1 + random.Below(3);
    for (size_t i = 0; i < rounds; ++i) {
        switch (random.Below(6)) {
            case 0: FlipBits(random, input); break;
            case 1: ByteRun(random, input); break;
            case 2: Truncate(random, input); break;
            case 3: RandomBytes(random, input); break;
            case 4: DuplicateRange(random, input); break;
            default: RemoveRange(random, input); break;
        }
    }
    return input;
}

Bytes MutateJpeg(Random& random, Bytes input) {
    const std::vector<Segment> segments = JpegSegments(input);
    // Input that does not start with SOI has no segments and gets only generic damage; so does one
    // case in three of the rest.
    if (segments.empty() || random.OneIn(3)) return MutateBytes(random, std::move(input));
    const Segment pick = segments[random.Below(segments.size())];
    switch (random.Below(5)) {
        case 0: {  // a segment twice
            // The copy is inserted at the segment's own offset, so the segment then appears twice
            // in a row.
            const Bytes copy(input.begin() + pick.offset, input.begin() + pick.offset + pick.length);
            input.insert(input.begin() + pick.offset, copy.begin(), copy.end());
            break;
        }
        case 1:  // a segment gone
            input.erase(input.begin() + pick.offset, input.begin() + pick.offset + pick.length);
            break;
        case 2:  // a length that lies
            // offset + 2 is the length field; the values 0 to 3 are shorter than the field itself,
            // and 0xFFFF reaches far past most files.
            PutBigEndian16(input, pick.offset + 2, random.OneIn(2) ? unsigned(random.Below(4)) : 0xFFFF);
            break;
        case 3: {  // a huge, zero or odd declared size in the frame header
            // Only the first frame header found is changed; its offsets are still valid because no
            // other change has been made in this branch.
            for (const Segment& s : segments) {
                if (!IsFrameMarker(s.marker)) continue;
                static const unsigned kSizes[] = {0, 1, 7, 8191, 20000, 65000, 65535};
                // In a frame header, after the marker (2 bytes), the length (2) and the precision
                // (1), offset + 5 holds the height and offset + 7 the width.
                PutBigEndian16(input, s.offset + 5, kSizes[random.Below(7)]);
                PutBigEndian16(input, s.offset + 7, kSizes[random.Below(7)]);
                break;
            }
            break;
        }
        default:  // damage inside one segment
            // The damage starts past the four marker and length bytes, so the segment walk still
            // holds; segments of 4 bytes or less are left alone.
            if (pick.length > 4) input[pick.offset + 4 + random.Below(pick.length - 4)] = random.Byte();
            break;
    }
    // One case in three gets generic damage on top of the structural change.
    if (random.OneIn(3)) return MutateBytes(random, std::move(input));
    return input;
}

Bytes MutateHistory(Random& random, Bytes input) {
    static const char* const kBreaks[] = {"\r", "\n", "\r\n", "\n\r", "\r\r\n"};
    static const Bytes kInvalidUtf8[] = {{0xC3}, {0xE2, 0x82}, {0xF0, 0x9F, 0x98}, {0xFF, 0xFE},
                                         {0xC0, 0xAF}, {0xED, 0xA0, 0x80}, {0xF4, 0x90, 0x80, 0x80}};
    switch (random.Below(7)) {
        case 0:  // bytes that are no UTF-8
            // One to four insertions, each at a random position that may be the end.
            for (size_t i = 1 + random.Below(4); i > 0; --i) {
                const Bytes& bad = kInvalidUtf8[random.Below(std::size(kInvalidUtf8))];
                input.insert(input.begin() + random.Below(input.size() + 1), bad.begin(), bad.end());
            }
            break;
        case 1:  // NULs inside lines
            for (size_t i = 1 + random.Below(4); i > 0; --i) input.insert(input.begin() + random.Below(input.size() + 1), 0);
            break;
        case 2:  // every line break of a random kind
            // Each whole run of CR and LF, such as "\r\n\r\n", is replaced by a single break, so
            // blank lines disappear too. Adding brk.size() - 1 plus the loop's ++i moves i just
            // past the inserted break, so it is not rewritten.
            for (size_t i = 0; i < input.size(); ++i) {
                if (input[i] != '\r' && input[i] != '\n') continue;
                size_t end = i;
                while (end < input.size() && (input[end] == '\r' || input[end] == '\n')) ++end;
                const std::string brk = kBreaks[random.Below(std::size(kBreaks))];
                input.erase(input.begin() + i, input.begin() + end);
                input.insert(input.begin() + i, brk.begin(), brk.end());
                i += brk.size() - 1;
            }
            break;
        case 3:
            // This case rarely fires; otherwise it falls through to case 4 and from there to
            // MutateBytes, so cases 3 and 4 usually behave like the default.
            if (random.OneIn(20)) {  // one line of 10 MB
                Bytes line(size_t(10) << 20, uint8_t('a' + random.Below(26)));
                line.insert(line.begin(), {'C', ':', '\\'});
                input.insert(input.begin() + random.Below(input.size() + 1), line.begin(), line.end());
                break;
            }
            [[fallthrough]];
        case 4:
            if (random.OneIn(20)) {  // 100,000 lines
                Bytes many;
                // Twelve bytes per line is only an estimate; lines with longer numbers make the
                // vector grow as needed.
                many.reserve(100000 * 12);
                for (int i = 0; i < 100000; ++i) {
                    const std::string line = "C:\\" + std::to_string(i) + ".jpg\r\n";
                    many.insert(many.end(), line.begin(), line.end());
                }
                // The lines are appended after the existing content.
                input.insert(input.end(), many.begin(), many.end());
                break;
            }
            [[fallthrough]];
        default:
            input = MutateBytes(random, std::move(input));
            break;
    }
    return input;
}

}  // namespace fuzz
