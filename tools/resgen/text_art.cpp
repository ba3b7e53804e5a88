/*
 * Parses the text-art format into a list of images, one per "size" line. Lines after "size" and
 * before "pixels" are palette entries, and lines after "pixels" are rows of palette letters, each
 * looked up into a 0xAARRGGBB value. The palette map lives for the whole file and is never
 * cleared, so later images may reuse or redefine letters from earlier ones. Every error throws
 * with the file name and the current line number.
 */
#include "text_art.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// Dropping trailing CR, blanks and tabs lets files with CRLF endings or stray trailing spaces
// parse the same as clean ones.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

}  // namespace

std::vector<ArtImage> readTextArt(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::vector<ArtImage> images;
    std::map<char, uint32_t> palette;
    bool inPixels = false;
    int row = 0;
    int lineNo = 0;
    std::string line;
    auto fail = [&](const std::string& what) {
        throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": " + what);
    };
    while (std::getline(in, line)) {
        ++lineNo;
        line = trimRight(line);
        // Any line starting with '#' is skipped, even inside a pixel block, so '#' can't serve as
        // a palette letter.
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("size ", 0) == 0) {
            // A new size line first checks that the previous image received all its rows.
            if (inPixels && row != images.back().height) fail("too few pixel rows");
            ArtImage img;
            std::istringstream s(line.substr(5));
            if (!(s >> img.width >> img.height) || img.width <= 0 || img.height <= 0) fail("bad size");
            img.pixels.assign(static_cast<size_t>(img.width) * img.height, 0);
            images.push_back(std::move(img));
            inPixels = false;
            row = 0;
            continue;
        }
        if (images.empty()) fail("\"size\" must come first");
        if (line == "pixels") {
            inPixels = true;
            continue;
        }
        ArtImage& img = images.back();
        if (!inPixels) {
            // Palette entry: letter, blank, colour.
            if (line.size() < 3 || line[1] != ' ') fail("bad palette entry");
            std::string value = line.substr(2);
            if (value == "none") {
                palette[line[0]] = 0;
            } else {
                if (value.size() != 6) fail("colour must be RRGGBB");
                // For example "k 00FF00" stores 0xFF00FF00: every named colour gets alpha FF, so
                // alpha 0 belongs to "none" alone.
                palette[line[0]] = 0xFF000000u | static_cast<uint32_t>(std::stoul(value, nullptr, 16));
            }
            continue;
        }
        if (row >= img.height) fail("too many pixel rows");
        if (static_cast<int>(line.size()) != img.width) fail("row width differs from size");
        for (int x = 0; x < img.width; ++x) {
            auto it = palette.find(line[x]);
            if (it == palette.end()) fail(std::string("colour '") + line[x] + "' not in palette");
            img.pixels[static_cast<size_t>(row) * img.width + x] = it->second;
        }
        ++row;
    }
    if (images.empty()) fail("no image");
    // This also rejects a last image that never reached its pixel rows.
    if (row != images.back().height) fail("too few pixel rows");
    return images;
}
