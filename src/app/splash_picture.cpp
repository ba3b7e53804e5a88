/*
 * Paints a landscape pixel by pixel into a new bitmap of the requested size. Each pixel gets sky,
 * far-hill or near-hill colours, depending on where its row lies against two sine-shaped hill
 * lines.
 */
#include "app/splash_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vorn {

namespace {

// Linear blend clamped to 0..255, for example mix(70, 235, 0.5) = 152.5, which truncates to 152.
uint8_t mix(int from, int to, double t) { return static_cast<uint8_t>(std::clamp(from + (to - from) * t, 0.0, 255.0)); }

}  // namespace

std::unique_ptr<ui::TBitmap> PaintLandscape(int width, int height) {
    auto bitmap = std::make_unique<ui::TBitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bitmap->ScanLine(y);
        for (int x = 0; x < width; ++x) {
            // Two hill lines over a sky that lightens towards the horizon.
            const double farHills = height * 0.62 + height * 0.08 * std::sin(x * 0.021 + 1.3);
            const double nearHills = height * 0.78 + height * 0.10 * std::sin(x * 0.013 + 0.4);
            // Runs from 0 at the top row towards 1 at the bottom, so each band darkens or lightens
            // with depth.
            const double t = double(y) / height;
            uint8_t blue, green, red;
            if (y > nearHills) {
                blue = mix(40, 20, t), green = mix(90, 60, t), red = mix(70, 40, t);
            } else if (y > farHills) {
                blue = mix(120, 80, t), green = mix(130, 100, t), red = mix(110, 90, t);
            } else {
                blue = mix(150, 200, t), green = mix(110, 200, t), red = mix(70, 235, t);
            }
            // Three bytes per pixel, in blue, green, red order.
            row[3 * x] = blue, row[3 * x + 1] = green, row[3 * x + 2] = red;
        }
    }
    return bitmap;
}

}  // namespace vorn
