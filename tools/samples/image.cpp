/*
 * Converts tone-mapped linear pictures: downscale shrinks them by whole-number box filtering, and
 * toSrgb8 encodes each channel with the sRGB curve plus a small dither, then rounds and clamps it
 * into a byte.
 */
#include "image.h"

#include "noise.h"
#include "parallel.h"

#include <cmath>
#include <stdexcept>

DisplayImage downscale(const DisplayImage& source, int factor) {
    if (factor < 1 || source.width % factor != 0 || source.height % factor != 0)
        throw std::invalid_argument("downscale: picture size is not a multiple of the factor");
    DisplayImage out(source.width / factor, source.height / factor);
    // For factor 4 each output pixel is the sum of 16 source pixels times 1/16.
    const double norm = 1.0 / (factor * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            Vec3 sum;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) sum += source.at(x * factor + i, y * factor + j);
            out.at(x, y) = sum * norm;
        }
    }
    return out;
}

double linearToSrgb(double v) {
    v = clamp01(v);
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}

Image toSrgb8(const DisplayImage& source) {
    Image out(source.width, source.height);
    forEachRow(source.height, [&](int y) {
        for (int x = 0; x < source.width; ++x) {
            const Vec3& c = source.at(x, y);
            // Triangular dither of about one code value hides banding in gradients.
            const double dither = hash01(x, y, 7) + hash01(x, y, 13) - 1.0;
            const double channels[3] = {c.x, c.y, c.z};
            uint8_t* p = out.pixel(x, y);
            for (int i = 0; i < 3; ++i) {
                const double v = std::round(linearToSrgb(channels[i]) * 255.0 + dither * 0.5);
                // The clamp matters at the ends: a channel at 255 with positive dither rounds to
                // 256, and one at 0 with negative dither to -1.
                p[i] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
            }
        }
    });
    return out;
}
