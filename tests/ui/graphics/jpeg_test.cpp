// JPEG decoding: every kind of file libjpeg reads, decoded at the scale its
// box needs; damaged and hostile files end in a clear error or a partial
// picture, never in a crash, an exit or a huge allocation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "harness/paths.h"
#include "ui/core/object.h"
#include "ui/core/text.h"
#include "ui/graphics/bitmap.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/jpeg_decoder.h"
#include "ui/graphics/jpeg_image.h"
#include "ui/graphics/jpeg_writer.h"

namespace {

using jpegtest::encodeJpeg;
using jpegtest::JpegParams;
using jpegtest::solidParams;
using ui::TJpegSize;

// Channels are int, not uint8_t, so closeTo can subtract them and take std::abs of a negative
// difference. Values built from bytes stay in 0 to 255.
struct Rgb {
    int r, g, b;
};

// A plain picture in memory, recording what the decoder asked of it.
class PlainPicture : public ui::TJpegRowTarget {
public:
    // Counts each call so tests can check that the decoder sized the picture exactly once, then
    // zero-fills three bytes a pixel. The size_t products keep a declared 65000 x 65000 from
    // overflowing int before the vector is sized.
    void SetSize(int width, int height) override {
        ++sizeCalls;
        size = {width, height};
        pixels.assign(size_t(width) * size_t(height) * 3, 0);
    }
    // Hands the decoder the start of row y in the flat buffer. When y falls outside the height set
    // by SetSize, the test fails but a pointer is still returned.
    uint8_t* Row(int y) override {
        EXPECT_GE(y, 0);
        EXPECT_LT(y, size.height);
        return pixels.data() + size_t(y) * size_t(size.width) * 3;
    }
    // Reads byte 2 as red and byte 0 as blue, so each row the decoder fills is laid out blue,
    // green, red. There is no bounds check: callers keep x and y inside size.
    Rgb at(int x, int y) const {
        const uint8_t* p = pixels.data() + (size_t(y) * size_t(size.width) + size_t(x)) * 3;
        return {p[2], p[1], p[0]};
    }

    TJpegSize size;
    int sizeCalls = 0;
    std::vector<uint8_t> pixels;
};

::testing::AssertionResult closeTo(Rgb actual, Rgb expected, int tolerance) {
    // Passes only when every channel differs by at most tolerance, inclusive. On failure the
    // message carries both colours, so a failing probe shows what the decoder produced.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ") within " << tolerance;
}

// A box of 0 in either dimension means no box, so the decode runs at full size, as the JpegScale
// cases with 0 show.
ui::TJpegDecodeResult decode(const std::vector<uint8_t>& file, PlainPicture& picture, int boxWidth = 0,
                             int boxHeight = 0) {
    ui::TJpegDecodeOptions options;
    options.boxWidth = boxWidth;
    options.boxHeight = boxHeight;
    return ui::DecodeJpeg(file.data(), file.size(), options, picture);
}

// The text of the error decoding `file` raises, or "" when it loads.
std::string decodeError(const std::vector<uint8_t>& file, int boxWidth = 0, int boxHeight = 0) {
    // Only ui::Exception is turned into its text; any other exception passes through and fails the
    // test.
    PlainPicture picture;
    try {
        decode(file, picture, boxWidth, boxHeight);
    } catch (const ui::Exception& error) {
        return error.what();
    }
    return "";
}

// Four quadrants: red, green above blue, white.
JpegParams quadrantParams(int width, int height) {
    JpegParams params;
    params.width = width;
    params.height = height;
    params.fullChroma = true;
    // Top-left is red, top-right green, bottom-left blue and bottom-right white. For 1600 x 1200
    // the split lies at x 800 and y 600.
    params.fillRow = [width, height](int y, uint8_t* row) {
        for (int x = 0; x < width; ++x, row += 3) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            const Rgb c =
                !bottom ? (right ? Rgb{0, 255, 0} : Rgb{255, 0, 0}) : (right ? Rgb{255, 255, 255} : Rgb{0, 0, 255});
            row[0] = uint8_t(c.r);
            row[1] = uint8_t(c.g);
            row[2] = uint8_t(c.b);
        }
    };
    return params;
}

// Red above blue, 128 x 256.
JpegParams redAboveBlue() {
    JpegParams params;
    params.width = 128;
    params.height = 256;
    // The lambda fills 128 pixels whatever params.width says, so it must stay matched to the width
    // set above. Rows 0 to 127 are red and rows 128 to 255 blue.
    params.fillRow = [](int y, uint8_t* row) {
        for (int x = 0; x < 128; ++x, row += 3) {
            row[0] = y < 128 ? 255 : 0;
            row[1] = 0;
            row[2] = y < 128 ? 0 : 255;
        }
    };
    return params;
}

// ---------------------------------------------------------------------------

TEST(JpegScale, TargetCoversTheBoxWithThePictureProportions) {
    struct Case {
        TJpegSize image;
        int boxWidth, boxHeight;
        TJpegSize expected;
    };
    // The target keeps the picture's proportions and covers both box sides: the larger of the two
    // box/picture ratios wins, capped at 1. For 6000 x 4000 in 190 x 127, 127/4000 beats 190/6000,
    // giving 6000 x 0.03175 = 190.5, rounded up to 191. For 300 x 100 the height ratio 1.27 is
    // capped, so nothing shrinks. A box with any side 0 leaves the full size.
    const Case cases[] = {
        {{6000, 4000}, 190, 127, {191, 127}},    // wider than the box: height fits, width rounds up
        {{4000, 6000}, 190, 127, {190, 285}},    // portrait: width fits
        {{1520, 1016}, 190, 127, {190, 127}},    // same proportions: both fit exactly
        {{65000, 65000}, 190, 127, {190, 190}},  // declared huge: no larger than the box needs
        {{100, 50}, 190, 127, {100, 50}},        // smaller than the box: never enlarged
        {{300, 100}, 190, 127, {300, 100}},      // covering the box height needs all of it
        {{6000, 4000}, 0, 0, {6000, 4000}},      // box unknown: full size
        {{6000, 4000}, 190, 0, {6000, 4000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::JpegTargetSize(c.image, c.boxWidth, c.boxHeight), c.expected)
            << c.image.width << " x " << c.image.height << " in " << c.boxWidth << " x " << c.boxHeight;
}

TEST(JpegScale, SmallestDctScaleThatStillCoversTheTarget) {
    struct Case {
        TJpegSize image, target;
        int expected;
    };
    // The scale is N eighths, the first N from 1 to 8 whose output (image x N / 8, rounded up)
    // reaches the target both ways. 1520 / 8 = 190 meets 190 but not 191, so 191 needs N = 2. 1600
    // x 6 / 8 = 1200 falls short of 1280, so N = 7 gives 1400.
    const Case cases[] = {
        {{6000, 4000}, {191, 127}, 1},   // 750 x 500
        {{1520, 1016}, {190, 127}, 1},   // exactly 190 x 127
        {{1520, 1016}, {191, 127}, 2},   // one pixel more needs the next scale
        {{1521, 1017}, {190, 127}, 1},   // libjpeg rounds up: 191 x 128
        {{800, 600}, {190, 143}, 2},     // 200 x 150
        {{1600, 1200}, {1280, 960}, 7},  // 1400 x 1050
        {{1600, 1200}, {1600, 1200}, 8}, {{7, 5}, {1, 1}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::JpegScaleFor(c.image, c.target), c.expected)
            << c.image.width << " x " << c.image.height << " to " << c.target.width << " x " << c.target.height;
}

TEST(JpegScale, DecodesAtTheScaleTheBoxNeeds) {
    const std::vector<uint8_t> file = encodeJpeg(quadrantParams(1600, 1200));
    struct Case {
        int boxWidth, boxHeight;
        int scale;
        TJpegSize scaled, size;
    };
    // scaled is what libjpeg returns at that scale; size is the final picture after box shrinking.
    // For 190 x 127 the target is 190 x 143: scale 1 yields 200 x 150, which is then shrunk. A box
    // larger than the picture stays at scale 8, never enlarged.
    const Case cases[] = {
        {0, 0, 8, {1600, 1200}, {1600, 1200}},       {190, 127, 1, {200, 150}, {190, 143}},
        {400, 300, 2, {400, 300}, {400, 300}},       {1280, 800, 7, {1400, 1050}, {1280, 960}},
        {2000, 2000, 8, {1600, 1200}, {1600, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.boxWidth << " x " << c.boxHeight);
        PlainPicture picture;
        const ui::TJpegDecodeResult result = decode(file, picture, c.boxWidth, c.boxHeight);
        EXPECT_EQ(result.image, (TJpegSize{1600, 1200}));
        EXPECT_EQ(result.scale, c.scale);
        EXPECT_EQ(result.scaled, c.scaled);
        EXPECT_EQ(result.size, c.size);
        // The picture must be sized once, with the final size rather than libjpeg's output size,
        // so the shrinking happens before pixels reach the target.
        EXPECT_EQ(picture.size, c.size);
        EXPECT_EQ(picture.sizeCalls, 1);
        EXPECT_FALSE(result.truncated);
        EXPECT_EQ(result.warning, "");
        // The quadrants stay where they were, in their colours, at any scale.
        const int w = picture.size.width, h = picture.size.height;
        // Probes sit at the centre of each quadrant, far from the edges where DCT scaling and box
        // averaging blend colours.
        EXPECT_TRUE(closeTo(picture.at(w / 4, h / 4), {255, 0, 0}, 8));
        EXPECT_TRUE(closeTo(picture.at(3 * w / 4, h / 4), {0, 255, 0}, 8));
        EXPECT_TRUE(closeTo(picture.at(w / 4, 3 * h / 4), {0, 0, 255}, 8));
        EXPECT_TRUE(closeTo(picture.at(3 * w / 4, 3 * h / 4), {255, 255, 255}, 8));
    }
}

// ---------------------------------------------------------------------------

TEST(JpegColours, EveryKindOfFileDecodesToItsColours) {
    struct Kind {
        const char* name;
        std::function<void(JpegParams&)> tune;
    };
    // Each kind is a tweak to the writer's settings, applied on top of solidParams, so every
    // colour below is written in every kind of file.
    const Kind kinds[] = {
        {"baseline", [](JpegParams&) {}},
        {"progressive", [](JpegParams& s) { s.progressive = true; }},
        {"arithmetic", [](JpegParams& s) { s.arithmetic = true; }},
        {"progressive arithmetic", [](JpegParams& s) { s.progressive = s.arithmetic = true; }},
        {"4:4:4 with restart markers",
         [](JpegParams& s) {
             s.fullChroma = true;
             s.restartRows = 1;
         }},
        {"stored as RGB", [](JpegParams& s) { s.stored = JCS_RGB; }},
    };
    const Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {64, 128, 192}};
    for (const Kind& kind : kinds) {
        for (const Rgb& colour : colours) {
            JpegParams params = solidParams(64, 48, {uint8_t(colour.r), uint8_t(colour.g), uint8_t(colour.b)});
            kind.tune(params);
            const std::vector<uint8_t> file = encodeJpeg(params);
            // Box 0 decodes at full size. A 20 x 20 box is smaller than 64 x 48, so the same file
            // also goes through a reduced DCT scale and the shrinker.
            for (int box : {0, 20}) {
                SCOPED_TRACE(testing::Message() << kind.name << ", colour " << colour.r << "," << colour.g << ","
                                                << colour.b << ", box " << box);
                PlainPicture picture;
                decode(file, picture, box, box);
                EXPECT_TRUE(closeTo(picture.at(0, 0), colour, 6));
                // The top-left pixel and the middle of the last row show that both the first and
                // the last rows were written in the expected colour.
                EXPECT_TRUE(closeTo(picture.at(picture.size.width / 2, picture.size.height - 1), colour, 6));
            }
        }
    }
}

TEST(JpegColours, GreyscaleCmykAndYcckBecomeRgb) {
    struct Case {
        const char* name;
        J_COLOR_SPACE input, stored;
        bool adobeMarker;
        std::vector<uint8_t> pixel;
        Rgb expected;
    };
    // Adobe-marked CMYK is stored inverted (255 = no ink), as Photoshop
    // writes it; without the marker the values are ink.
    const Case cases[] = {
        {"grey", JCS_GRAYSCALE, JCS_GRAYSCALE, false, {90}, {90, 90, 90}},
        {"white", JCS_GRAYSCALE, JCS_GRAYSCALE, false, {255}, {255, 255, 255}},
        {"Adobe CMYK red", JCS_CMYK, JCS_CMYK, true, {255, 0, 0, 255}, {255, 0, 0}},
        {"Adobe CMYK blue", JCS_CMYK, JCS_CMYK, true, {0, 0, 255, 255}, {0, 0, 255}},
        {"Adobe CMYK half black", JCS_CMYK, JCS_CMYK, true, {255, 255, 255, 128}, {128, 128, 128}},
        {"plain CMYK red", JCS_CMYK, JCS_CMYK, false, {0, 255, 255, 0}, {255, 0, 0}},
        {"plain CMYK green", JCS_CMYK, JCS_CMYK, false, {255, 0, 255, 0}, {0, 255, 0}},
        {"YCCK red", JCS_CMYK, JCS_YCCK, true, {255, 0, 0, 255}, {255, 0, 0}},
        {"YCCK teal", JCS_CMYK, JCS_YCCK, true, {0, 128, 128, 255}, {0, 128, 128}},
    };
    for (const Case& c : cases) {
        // For non-RGB input solidParams stores the input space unchanged. stored is then
        // overridden, so the YCCK cases hand libjpeg CMYK pixels and have it store YCCK. In the
        // Adobe half black case, 255 means no cyan, magenta or yellow ink, and black 128 inverted
        // gives grey 128.
        JpegParams params = solidParams(40, 24, c.pixel, c.input);
        params.stored = c.stored;
        params.adobeMarker = c.adobeMarker;
        const std::vector<uint8_t> file = encodeJpeg(params);
        for (int box : {0, 10}) {
            SCOPED_TRACE(testing::Message() << c.name << ", box " << box);
            PlainPicture picture;
            const ui::TJpegDecodeResult result = decode(file, picture, box, box);
            // Each of these colour spaces must convert without a libjpeg warning, both at full
            // size and in a 10 x 10 box.
            EXPECT_EQ(result.warning, "");
            EXPECT_TRUE(closeTo(picture.at(1, 1), c.expected, 6));
            EXPECT_TRUE(closeTo(picture.at(picture.size.width - 1, picture.size.height - 1), c.expected, 6));
        }
    }
}

// ---------------------------------------------------------------------------

TEST(JpegShrinker, EachPixelIsTheMeanOfThePixelsFallingInIt) {
    struct Case {
        const char* name;
        TJpegSize source, target;
        std::vector<uint8_t> sourceValues;  // one value a pixel, used for all three channels
        std::vector<uint8_t> expected;
    };
    // Each target pixel averages the source pixels in its bucket. In halves, target pixel 0 takes
    // 0, 100, 100, 0 from both rows, mean 50. Five columns into two gives buckets of 3 and 2: (30
    // + 60 + 90) / 3 = 60 and (10 + 20) / 2 = 15. The mean 0.5 of 0 and 1 rounds up to 1.
    const Case cases[] = {
        {"halves", {4, 2}, {2, 1}, {0, 100, 200, 200, 100, 0, 200, 200}, {50, 200}},
        {"uneven buckets of 3 and 2", {5, 1}, {2, 1}, {30, 60, 90, 10, 20}, {60, 15}},
        {"rows", {1, 4}, {1, 2}, {10, 20, 30, 50}, {15, 40}},
        {"rounding to nearest", {2, 1}, {1, 1}, {0, 1}, {1}},
        {"unchanged", {2, 2}, {2, 2}, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainPicture out;
        // The shrinker writes into out through Row, so out is sized to the target before any row
        // is added.
        out.SetSize(c.target.width, c.target.height);
        ui::TBoxShrinker shrinker(c.source, c.target, out);
        for (int y = 0; y < c.source.height; ++y) {
            std::vector<uint8_t> row;
            for (int x = 0; x < c.source.width; ++x)
                row.insert(row.end(), 3, c.sourceValues[size_t(y * c.source.width + x)]);
            shrinker.AddRow(row.data());
        }
        // RowsAdded counts the source rows fed in so far.
        EXPECT_EQ(shrinker.RowsAdded(), c.source.height);
        for (int i = 0; i < c.target.width * c.target.height; ++i) {
            const Rgb p = out.at(i % c.target.width, i / c.target.width);
            EXPECT_EQ(p.r, c.expected[size_t(i)]) << "pixel " << i;
            EXPECT_EQ(p.g, p.r);
            EXPECT_EQ(p.b, p.r);
        }
    }
}

TEST(JpegShrinker, FillRestCountsTheMissingRowsAsGrey) {
    PlainPicture out;
    out.SetSize(1, 2);
    // Two source columns and three source rows fall into each of the two target pixels.
    ui::TBoxShrinker shrinker({2, 6}, {1, 2}, out);
    const uint8_t row[6] = {8, 8, 8, 8, 8, 8};
    shrinker.AddRow(row);  // one of the three rows of the first target row
    // FillRest supplies every source row not yet added as value 128 and completes the target rows.
    // Target row 0 holds one row of 8 and two of 128, so (8 + 128 + 128) / 3 = 88 with rounding to
    // nearest. Target row 1 is all 128, and RowsAdded then reports all 6 rows.
    shrinker.FillRest(128);
    EXPECT_EQ(out.at(0, 0).r, (8 + 128 + 128 + 1) / 3);
    EXPECT_EQ(out.at(0, 1).r, 128);
    EXPECT_EQ(shrinker.RowsAdded(), 6);
}

// ---------------------------------------------------------------------------

std::vector<uint8_t> withByte(std::vector<uint8_t> file, size_t at, uint8_t value) {
    // The file is taken by value, so each case gets its own altered copy and good stays intact.
    file[at] = value;
    return file;
}

std::vector<uint8_t> hugeDeclared(bool progressive) {
    JpegParams params = solidParams(32, 32, {200, 40, 40});
    params.progressive = progressive;
    std::vector<uint8_t> file = encodeJpeg(params);
    // The file holds data for only 32 x 32 pixels, so any decode of the claimed 65000 x 65000 runs
    // out of data.
    jpegtest::setDeclaredSize(file, 65000, 65000);
    return file;
}

// A progressive file whose last scan is repeated until there are 1,100.
std::vector<uint8_t> manyScans() {
    JpegParams params = solidParams(16, 16, {1, 2, 3});
    params.progressive = true;
    const std::vector<uint8_t> file = encodeJpeg(params);
    const size_t last = jpegtest::findLastScan(file);
    // The repeated part runs from the last start-of-scan marker up to the closing two-byte
    // end-of-image marker, which is put back after the copies. 1100 copies are appended after the
    // file's own scans.
    const std::vector<uint8_t> scan(file.begin() + long(last), file.end() - 2);
    std::vector<uint8_t> out(file.begin(), file.end() - 2);
    for (int i = 0; i < 1100; ++i) out.insert(out.end(), scan.begin(), scan.end());
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

// A progressive file that ends inside the Huffman table of its second scan.
std::vector<uint8_t> cutInsideLaterTable() {
    JpegParams params = redAboveBlue();
    params.progressive = true;
    std::vector<uint8_t> file = encodeJpeg(params);
    size_t at = jpegtest::scanDataStart(file);
    while (!(file[at] == 0xFF && file[at + 1] == 0xC4)) ++at;
    // Keeps the marker, its two length bytes and four bytes of the table, so the table is cut
    // short.
    file.resize(at + 8);
    return file;
}

TEST(JpegErrors, BadFilesGiveLibjpegsMessage) {
    const std::vector<uint8_t> good = encodeJpeg(solidParams(16, 16, {10, 20, 30}));
    // In the frame header, sof + 1 is the marker code, sof + 4 the sample precision, sof + 5 and 6
    // the height and sof + 7 and 8 the width. The cases below edit these bytes.
    const size_t sof = jpegtest::findFrameHeader(good);
    // The fixed seed gives the same noise, and so the same message, on every run. The first byte
    // is then set so that the message names it.
    std::mt19937 random(7);
    std::vector<uint8_t> noise(2000);
    for (uint8_t& b : noise) b = uint8_t(random());
    noise[0] = 0x12;

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int box;
        std::string expected;
    };
    const Case cases[] = {
        {"zero bytes", {}, 0, "JPEG error: Empty input file"},
        {"random bytes", noise, 0, "JPEG error: Not a JPEG file: starts with 0x12"},
        {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, 0, "JPEG error: Not a JPEG file: starts with 0x47 0x49"},
        {"start marker only", {0xFF, 0xD8}, 0, "JPEG error: JPEG datastream contains no image"},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + long(sof) + 6), 0, "JPEG error: "},
        {"12-bit samples", withByte(good, sof + 4, 12), 0, "JPEG error: Unsupported JPEG data precision 12"},
        {"16-bit samples", withByte(good, sof + 4, 16), 0, "JPEG error: Unsupported JPEG data precision 16"},
        {"lossless process", withByte(good, sof + 1, 0xC3), 0, "JPEG error: Unsupported JPEG process: SOF type 0xc3"},
        {"zero width", withByte(withByte(good, sof + 7, 0), sof + 8, 0), 0, "JPEG error: Empty JPEG image"},
        {"progressive file cut inside a table between scans", cutInsideLaterTable(), 0,
         "JPEG error: Bogus Huffman table definition"},
        {"thousands of scans", manyScans(), 0, "JPEG error: The file has more than 1000 scans"},
        {"65000 x 65000 with no box", hugeDeclared(false), 0,
         "The JPEG picture is too large to load (65000 x 65000 pixels)"},
        // A progressive picture needs all its coefficients at once, whatever
        // the scale: libjpeg's memory limit refuses them.
        {"65000 x 65000 progressive in a box", hugeDeclared(true), 190,
         "The JPEG picture is too large to load (65000 x 65000 pixels): Backing store not supported"},
    };
    for (const Case& c : cases) {
        // Only the message prefix is compared. So "header cut short" accepts any libjpeg text, and
        // the huge progressive case accepts any detail after its expected text. The box height is
        // two thirds of the width: 190 x 126 for the one boxed case.
        const std::string error = decodeError(c.file, c.box, c.box * 2 / 3);
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << c.name << ": " << error;
    }
}

TEST(JpegDamage, TruncatedFilesLoadWithWhatTheyHold) {
    struct Case {
        const char* name;
        bool progressive, arithmetic;
    };
    const Case cases[] = {
        {"baseline", false, false},
        {"arithmetic", false, true},
        {"progressive", true, false},
    };
    for (const Case& c : cases) {
        JpegParams params = redAboveBlue();
        params.progressive = c.progressive;
        params.arithmetic = c.arithmetic;
        const std::vector<uint8_t> whole = encodeJpeg(params);
        // A single-scan file loses its last two thirds; a progressive one
        // the end of its last (refining) scan.
        const size_t last = jpegtest::findLastScan(whole);
        // For a progressive file, data lies just past the last scan's header, found through its
        // two-byte length. A single-scan file uses the start of its only scan's data.
        const size_t data = c.progressive ? last + 2 + (size_t(whole[last + 2]) << 8 | whole[last + 3])
                                          : jpegtest::scanDataStart(whole);
        // Drops the end-of-image marker and keeps a third of a single-scan file's entropy data, or
        // half of the last scan's data. For example, a 5000-byte file with data at 600 and one
        // scan ends at 600 + 4398 / 3 = 2066.
        const size_t end = data + (whole.size() - 2 - data) / (c.progressive ? 2 : 3);
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(end));
        for (int box : {0, 64}) {
            SCOPED_TRACE(testing::Message() << c.name << ", box " << box);
            PlainPicture picture;
            const ui::TJpegDecodeResult result = decode(cut, picture, box, box);
            EXPECT_TRUE(result.truncated);
            EXPECT_EQ(result.warning, "Premature end of JPEG file");
            // A 64 x 64 box against 128 x 256 needs half size to cover its width, giving 64 x 128.
            // With no box, the full size is kept.
            EXPECT_EQ(picture.size, (box ? TJpegSize{64, 128} : TJpegSize{128, 256}));
            const int w = picture.size.width, h = picture.size.height;
            EXPECT_TRUE(closeTo(picture.at(2, 2), {255, 0, 0}, 16));
            if (c.progressive) {
                // Every scan but the last refinement arrived: the whole
                // picture is there, slightly coarser.
                EXPECT_TRUE(closeTo(picture.at(w / 2, h - 1), {0, 0, 255}, 16));
            } else {
                // A third of the data holds the top of the red half; the
                // rows never reached are grey.
                EXPECT_TRUE(closeTo(picture.at(w / 2, h - 1), {128, 128, 128}, 2));
            }
        }
    }
}

TEST(JpegDamage, ProgressiveFilesAtOneEighthAreReadOnlyUntilTheirDcIsComplete) {
    JpegParams params = quadrantParams(512, 512);
    params.progressive = true;
    const auto base = params.fillRow;
    // XOR'ing each byte with a position-dependent pattern of up to 31 adds fine texture. The AC
    // coefficients, and the last refining scan that carries them, then hold real data.
    params.fillRow = [base](int y, uint8_t* row) {
        base(y, row);
        for (int i = 0; i < 512 * 3; ++i) row[i] = uint8_t(row[i] ^ ((i * 7 + y * 13) & 31));
    };
    const std::vector<uint8_t> clean = encodeJpeg(params);
    // The last scan refines AC coefficients: garbled, or cut off.
    std::vector<uint8_t> garbled = clean;
    const size_t last = jpegtest::findLastScan(clean);
    const size_t data = last + 2 + (size_t(clean[last + 2]) << 8 | clean[last + 3]);
    // Starts one byte in and skips bytes that are 0xFF or follow one, so markers and stuffed bytes
    // keep their meaning. A result of 0xFF becomes 1, so no new marker appears, and the
    // end-of-image marker is left alone.
    for (size_t at = data + 1; at < clean.size() - 2; ++at)
        if (garbled[at] != 0xFF && garbled[at - 1] != 0xFF) {
            const uint8_t changed = uint8_t(garbled[at] ^ 0x33);
            garbled[at] = changed == 0xFF ? 1 : changed;
        }
    // Keeps only ten bytes of the last scan's data and drops the end-of-image marker.
    std::vector<uint8_t> cut(clean.begin(), clean.begin() + long(data + 10));

    PlainPicture expected;
    // 512 x 512 in a 64 x 64 box needs scale 1, which uses only DC coefficients.
    decode(clean, expected, 64, 64);
    ASSERT_EQ(expected.size, (TJpegSize{64, 64}));
    for (const std::vector<uint8_t>* damaged : {&garbled, &cut}) {
        PlainPicture picture;
        const ui::TJpegDecodeResult result = decode(*damaged, picture, 64, 64);
        EXPECT_EQ(result.scale, 1);
        EXPECT_EQ(result.warning, "");
        EXPECT_FALSE(result.truncated);
        // Byte-identical pixels with no warning and no truncation show that the damaged last scan
        // had no effect at scale 1.
        EXPECT_EQ(picture.pixels, expected.pixels);
    }
    // At larger scales every scan counts.
    PlainPicture full;
    // A 128 x 128 box needs scale 2, which uses AC coefficients, so the damage must now surface as
    // a warning or a truncation.
    EXPECT_NE(decode(garbled, full, 128, 128).warning, "");
    EXPECT_TRUE(decode(cut, full, 128, 128).truncated);
}

TEST(JpegDamage, CorruptDataLoadsWithAWarning) {
    JpegParams params = quadrantParams(96, 96);
    // A restart marker after every MCU row gives the decoder places to get back in step after the
    // garbled bytes.
    params.restartRows = 1;
    std::vector<uint8_t> file = encodeJpeg(params);
    const size_t data = jpegtest::scanDataStart(file);
    // Garble a run of entropy-coded bytes (never making a marker of them).
    for (size_t at = data + 40; at < data + 80; ++at)
        if (file[at] != 0xFF && file[at - 1] != 0xFF) {
            // A garbled byte that would be 0xFF becomes 0, so no marker is created. Bytes that are
            // 0xFF or follow one were skipped by the test above.
            const uint8_t garbled = uint8_t(file[at] ^ 0x5A);
            file[at] = garbled == 0xFF ? 0 : garbled;
        }
    PlainPicture picture;
    // With no box the picture is decoded at its full 96 x 96.
    const ui::TJpegDecodeResult result = decode(file, picture);
    EXPECT_FALSE(result.truncated);
    EXPECT_NE(result.warning, "");
    EXPECT_EQ(picture.size, (TJpegSize{96, 96}));
    // Restart markers bring the decoder back in step: the last row is whole.
    EXPECT_TRUE(closeTo(picture.at(95, 95), {255, 255, 255}, 8));
}

TEST(JpegDamage, HugeDeclaredSizeInABoxDecodesNoMoreThanTheBox) {
    PlainPicture picture;
    // 65000 x 65000 in 190 x 127 covers as 190 x 190, since the width ratio is the larger. At
    // scale 1 libjpeg outputs 8125 x 8125, which is shrunk as rows arrive, and the picture is
    // sized once.
    const ui::TJpegDecodeResult result = decode(hugeDeclared(false), picture, 190, 127);
    EXPECT_EQ(result.image, (TJpegSize{65000, 65000}));
    EXPECT_EQ(result.scale, 1);
    EXPECT_EQ(result.size, (TJpegSize{190, 190}));
    EXPECT_EQ(picture.sizeCalls, 1);
    EXPECT_EQ(picture.size, (TJpegSize{190, 190}));
    // The data for 32 x 32 pixels runs out early, so the remaining rows come from the grey fill.
    EXPECT_TRUE(result.truncated);
    // The corner the file has data for; the rest is grey.
    EXPECT_TRUE(closeTo(picture.at(0, 0), {128, 128, 128}, 40));
    EXPECT_TRUE(closeTo(picture.at(189, 189), {128, 128, 128}, 1));
}

// ---------------------------------------------------------------------------

void writeFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    // _wfopen opens by wide-character path. ASSERT_NE returns from this void function when the
    // file cannot be opened.
    FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

Rgb bitmapPixel(const ui::TBitmap& bitmap, int x, int y) {
    // Uses the same blue, green, red layout as PlainPicture::at, three bytes a pixel.
    const uint8_t* p = bitmap.ScanLine(y) + x * 3;
    return {p[2], p[1], p[0]};
}

TEST(JpegImage, LoadsAFileWithAUnicodeNameForItsBox) {
    harness::TempFolder folder;
    // The name mixes in non-ASCII characters, and the load goes through ui::narrow, so the name
    // must survive that conversion.
    const std::wstring path = folder.path() + L"Gr\u00fc\u00dfe \u65e5\u672c.jpg";
    writeFile(path, encodeJpeg(quadrantParams(1600, 1200)));

    ui::TJPEGImage image;
    // The display box is set before loading, so the load decodes for it: scale 1 and 190 x 143, as
    // in the JpegScale cases.
    image.SetDisplayBox(190, 127);
    int changes = 0;
    image.OnChange = [&](ui::TObject* sender) {
        EXPECT_EQ(sender, &image);
        ++changes;
    };
    image.LoadFromFile(ui::narrow(path));
    // One successful load fires OnChange exactly once, with the image as sender.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(image.ImageWidth(), 1600);
    EXPECT_EQ(image.ImageHeight(), 1200);
    EXPECT_EQ(image.Scale(), 1);
    EXPECT_EQ(image.Width(), 190);
    EXPECT_EQ(image.Height(), 143);
    EXPECT_EQ(image.Bitmap().Width(), 190);
    EXPECT_FALSE(image.Empty());
    EXPECT_FALSE(image.Truncated());
    EXPECT_TRUE(closeTo(bitmapPixel(image.Bitmap(), 10, 10), {255, 0, 0}, 8));
    // (180, 130) lies in the bottom-right quadrant of 190 x 143, which is white.
    EXPECT_TRUE(closeTo(bitmapPixel(image.Bitmap(), 180, 130), {255, 255, 255}, 8));

    // Without a box the picture keeps its full size.
    ui::TJPEGImage full;
    full.LoadFromFile(ui::narrow(path));
    EXPECT_EQ(full.Width(), 1600);
    EXPECT_EQ(full.Height(), 1200);
    // With no box the picture is not scaled down: scale 8 of 8.
    EXPECT_EQ(full.Scale(), 8);
}

TEST(JpegImage, AFailedLoadKeepsThePicture) {
    harness::TempFolder folder;
    const std::wstring good = folder.path() + L"good.jpg";
    const std::wstring empty = folder.path() + L"empty.jpg";
    const std::wstring gif = folder.path() + L"really a gif.jpg";
    writeFile(good, encodeJpeg(solidParams(40, 30, {0, 0, 255})));
    writeFile(empty, {});
    writeFile(gif, {'G', 'I', 'F', '8', '9', 'a', 0, 0});

    ui::TJPEGImage image;
    image.LoadFromFile(ui::narrow(good));
    int changes = 0;
    // The handler is set after the good load, so only the failing loads below could count, and
    // none may.
    image.OnChange = [&](ui::TObject*) { ++changes; };
    struct Case {
        std::wstring path;
        std::string expected;
    };
    const Case cases[] = {
        {empty, "JPEG error: Empty input file"},
        {gif, "JPEG error: Not a JPEG file: starts with 0x47 0x49"},
        {folder.path() + L"missing.jpg", "Can't open the file \"" + ui::narrow(folder.path()) + "missing.jpg\""},
    };
    for (const Case& c : cases) {
        try {
            image.LoadFromFile(ui::narrow(c.path));
            ADD_FAILURE() << "loaded " << ui::narrow(c.path);
        } catch (const ui::Exception& error) {
            EXPECT_EQ(std::string(error.what()), c.expected);
        }
        // After each failure the image still holds the 40 x 30 blue picture.
        EXPECT_EQ(image.Width(), 40);
        EXPECT_EQ(image.Height(), 30);
        EXPECT_TRUE(closeTo(bitmapPixel(image.Bitmap(), 5, 5), {0, 0, 255}, 8));
    }
    EXPECT_EQ(changes, 0);
}

TEST(JpegImage, DrawsStretchedIntoTheRectangle) {
    ui::TJPEGImage image;
    image.LoadFromStream(encodeJpeg(quadrantParams(200, 100)));
    // The 200 x 100 picture is drawn shrunk into 40 x 20, then enlarged into 80 x 80 at (40, 0).
    // Probes sit in each quadrant of both rectangles; for example, (110, 70) is in the
    // bottom-right quarter of the second. (20, 40) lies below the first rectangle and left of the
    // second, where the test expects the blank canvas's white.
    ui::TBitmap canvasBitmap(120, 80);
    // Shrunk into the left part, enlarged into the right part.
    image.Draw(canvasBitmap.Canvas(), RECT{0, 0, 40, 20});
    image.Draw(canvasBitmap.Canvas(), RECT{40, 0, 120, 80});
    const struct {
        int x, y;
        Rgb expected;
    } probes[] = {
        {5, 3, {255, 0, 0}},       {35, 3, {0, 255, 0}},   {5, 17, {0, 0, 255}},  {35, 17, {255, 255, 255}},
        {50, 10, {255, 0, 0}},     {110, 10, {0, 255, 0}}, {50, 70, {0, 0, 255}}, {110, 70, {255, 255, 255}},
        {20, 40, {255, 255, 255}},  // outside both rectangles: untouched
    };
    for (const auto& probe : probes)
        EXPECT_TRUE(closeTo(bitmapPixel(canvasBitmap, probe.x, probe.y), probe.expected, 12))
            << probe.x << ", " << probe.y;
}

TEST(JpegImage, AssignCopiesThePicture) {
    ui::TJPEGImage source;
    // 400 x 200 in 50 x 50 covers as 100 x 50, reached at scale 2 (400 x 2 / 8 = 100).
    source.SetDisplayBox(50, 50);
    source.LoadFromStream(encodeJpeg(solidParams(400, 200, {0, 255, 0})));
    ui::TJPEGImage copy;
    copy.Assign(source);
    // Reloading the source afterwards must leave the copy unchanged, so the copy cannot share the
    // source's picture.
    source.LoadFromStream(encodeJpeg(solidParams(10, 10, {255, 0, 0})));
    EXPECT_EQ(copy.Width(), 100);
    EXPECT_EQ(copy.Height(), 50);
    EXPECT_EQ(copy.ImageWidth(), 400);
    EXPECT_EQ(copy.Scale(), 2);
    EXPECT_TRUE(closeTo(bitmapPixel(copy.Bitmap(), 50, 25), {0, 255, 0}, 8));

    ui::TBitmap bitmap(3, 3);
    // Assigning from a TBitmap throws ui::Exception.
    EXPECT_THROW(copy.Assign(bitmap), ui::Exception);
}

TEST(JpegImage, FilesAreReadAcrossManyChunks) {
    // Noise compresses badly: a file of several read chunks, with 300 KB of
    // application segments in front that libjpeg skips.
    JpegParams params;
    params.width = params.height = 600;
    params.quality = 95;
    uint32_t seed = 1;
    params.fillRow = [&](int, uint8_t* row) {
        // A linear congruential generator, keeping the top byte of each step, gives noise that
        // compresses badly, so the file is large. seed is captured by reference and keeps
        // advancing across rows.
        for (int i = 0; i < 600 * 3; ++i) row[i] = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
    };
    const std::vector<uint8_t> plain = encodeJpeg(params);
    std::vector<uint8_t> padded(plain.begin(), plain.begin() + 2);
    for (int i = 0; i < 5; ++i) {
        // After the start-of-image marker come five application segments with code 0xEF and length
        // 0xFFFF. The length counts its own two bytes, so each segment carries 65533 payload
        // bytes.
        padded.insert(padded.end(), {0xFF, 0xEF, 0xFF, 0xFF});
        padded.insert(padded.end(), 0xFFFF - 2, uint8_t(i));
    }
    padded.insert(padded.end(), plain.begin() + 2, plain.end());
    // Confirms the padded file is over 700 KB before it is read from disk.
    ASSERT_GT(padded.size(), 700u * 1024);

    harness::TempFolder folder;
    const std::wstring path = folder.path() + L"noise.jpg";
    writeFile(path, padded);
    ui::TJPEGImage fromFile, fromMemory, cut;
    fromFile.LoadFromFile(ui::narrow(path));
    fromMemory.LoadFromStream(plain);
    ASSERT_EQ(fromFile.Width(), 600);
    ASSERT_EQ(fromMemory.Height(), 600);
    EXPECT_EQ(fromFile.Warning(), "");
    // Row-by-row equality with the in-memory decode of the unpadded file shows the padding is
    // skipped and the file read gives the same pixels.
    for (int y = 0; y < 600; ++y)
        ASSERT_EQ(std::memcmp(fromFile.Bitmap().ScanLine(y), fromMemory.Bitmap().ScanLine(y), 600 * 3), 0)
            << "row " << y;

    // The same file ending early: what arrived is there, the rest grey.
    writeFile(path, std::vector<uint8_t>(padded.begin(), padded.end() - long(plain.size() / 2)));
    // The file written just before loses, from its end, as many bytes as half of plain. The end of
    // the scan data is therefore missing: row 10 still matches, and the bottom row is exact grey
    // 128.
    cut.LoadFromFile(ui::narrow(path));
    EXPECT_TRUE(cut.Truncated());
    EXPECT_EQ(cut.Warning(), "Premature end of JPEG file");
    EXPECT_EQ(std::memcmp(cut.Bitmap().ScanLine(10), fromMemory.Bitmap().ScanLine(10), 600 * 3), 0);
    EXPECT_TRUE(closeTo(bitmapPixel(cut.Bitmap(), 300, 599), {128, 128, 128}, 0));
}

}  // namespace
