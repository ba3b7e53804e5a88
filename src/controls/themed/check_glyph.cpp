#include "controls/themed/check_glyph.h"

namespace vorn {

namespace {
// '#' is the mark, '.' the magenta background.
constexpr const char* kCheckRows[8] = {
    "........",  //
    ".......#",  //
    "......##",  //
    ".#...###",  //
    ".##.###.",  //
    ".#####..",  //
    "..###...",  //
    "...#....",  //
};
}  // namespace

void LoadCheckGlyph(ui::TBitmap& glyph) {
    glyph.SetSize(8, 8);
    for (int y = 0; y < 8; ++y) {
        uint8_t* pixel = glyph.ScanLine(y);
        for (int x = 0; x < 8; ++x, pixel += 3) {
            const bool mark = kCheckRows[y][x] == '#';
            pixel[0] = mark ? 0 : 255;  // blue
            pixel[1] = 0;               // green
            pixel[2] = mark ? 0 : 255;  // red
        }
    }
    glyph.Modified();
}

}  // namespace vorn
