// Pictures in the two forms the generator handles: tone-mapped linear light for
// filtering, and 8-bit sRGB for the file writers.
#pragma once

#include "vec.h"

#include <cstdint>
#include <vector>

// Linear light after tone mapping, each channel in [0, 1].
struct DisplayImage {
    int width = 0;
    int height = 0;
    std::vector<Vec3> pixels;  // row-major, top row first

    DisplayImage() = default;
    DisplayImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
    Vec3& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Vec3& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// 8-bit sRGB, three bytes per pixel in R, G, B order, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3) {}
    uint8_t* pixel(int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    const uint8_t* pixel(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Averages factor x factor blocks (a box filter); width and height must divide evenly.
DisplayImage downscale(const DisplayImage& source, int factor);

// sRGB encoding with a tiny per-pixel dither, so smooth skies do not band in 8 bits.
Image toSrgb8(const DisplayImage& source);

// The sRGB transfer curve for one linear channel value in [0, 1].
double linearToSrgb(double v);
