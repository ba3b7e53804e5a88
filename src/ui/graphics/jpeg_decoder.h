#pragma once
// JPEG decoding through libjpeg's decompression interface, to no more pixels
// than the box the picture will be shown in needs.
//
// A picture shown in a box is decoded at the smallest DCT scale k/8 whose
// output still covers the box, then shrunk row by row (each pixel the mean of
// the pixels that fall in it) to the smallest size that covers the box with
// the picture's own proportions. So a 24-megapixel photo previewed in
// 190 x 127 pixels never exists at full size in memory, and a file that
// declares 65,000 x 65,000 pixels costs no more than its box.
//
// Every failure of libjpeg, and every file too large to load, ends in a
// ui::Exception with libjpeg's own text; libjpeg never prints or exits.
// Damaged data is only a warning: the picture loads with what could be read
// (a file that ends early shows grey where its data is missing).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ui {

struct TJpegSize {
    int width = 0;
    int height = 0;
    bool operator==(const TJpegSize&) const = default;
};

// Where the decoder puts the picture: told its size once, then asked for the
// rows from top to bottom.
class TJpegRowTarget {
public:
    virtual ~TJpegRowTarget() = default;
    virtual void SetSize(int width, int height) = 0;
    // Row y (0 is the top): width * 3 bytes, blue, green, red for each pixel.
    virtual uint8_t* Row(int y) = 0;
};

struct TJpegDecodeOptions {
    // The box the picture will be shown in; 0 x 0 when unknown, which decodes
    // the picture at its full size.
    int boxWidth = 0;
    int boxHeight = 0;
    // The largest 24-bit bitmap the decoder will make, and the memory libjpeg
    // may take for a progressive picture's coefficients.
    uint64_t maxBytes = uint64_t{256} << 20;
};

struct TJpegDecodeResult {
    TJpegSize image;   // as the file declares it
    int scale = 8;     // libjpeg decoded at scale/8
    TJpegSize scaled;  // libjpeg's output at that scale
    TJpegSize size;    // the picture handed to the target
    bool truncated = false;
    // libjpeg's first warning (damaged data), empty for a clean file.
    std::string warning;
};

// The size a picture of `image` is decoded to for a box: the smallest one with
// the picture's proportions that covers the box, never larger than the
// picture itself. An unknown (0 x 0) box gives the picture's own size.
TJpegSize JpegTargetSize(TJpegSize image, int boxWidth, int boxHeight);

// The smallest k of 1..8 whose k/8 scale (libjpeg rounds up) still gives at
// least `target` from a picture of `image`.
int JpegScaleFor(TJpegSize image, TJpegSize target);

// Decodes a JPEG held in memory, or read from an open file.
TJpegDecodeResult DecodeJpeg(const uint8_t* data, size_t size, const TJpegDecodeOptions& options,
                             TJpegRowTarget& target);
TJpegDecodeResult DecodeJpeg(std::FILE* file, const TJpegDecodeOptions& options, TJpegRowTarget& target);

// Shrinks a picture row by row into a smaller one: each target pixel is the
// mean of the source pixels that fall in it. Only one row of sums is held.
class TBoxShrinker {
public:
    // `target` must be no larger than `source` in either direction.
    TBoxShrinker(TJpegSize source, TJpegSize target, TJpegRowTarget& output);

    // The next source row: source.width pixels of blue, green, red.
    void AddRow(const uint8_t* row);
    // Treats every source row not yet added as `grey`, finishing the picture.
    void FillRest(uint8_t grey);
    int RowsAdded() const { return sourceRow_; }

private:
    void EmitRow();

    TJpegSize source_, target_;
    TJpegRowTarget& output_;
    std::vector<int> columnOf_;   // target column of each source column
    std::vector<int> columnsIn_;  // source columns in each target column
    std::vector<int> rowsIn_;     // source rows in each target row
    std::vector<uint64_t> sums_;  // blue, green, red sums of the current target row
    int sourceRow_ = 0;
    int targetRow_ = 0;
    int rowsSummed_ = 0;
};

}  // namespace ui
