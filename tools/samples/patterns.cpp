// The slate and ripple pictures: procedural patterns lit as if they had depth.
#include "desktop_pictures.h"

#include "noise.h"
#include "parallel.h"

#include <cmath>

namespace {

uint8_t toByte(double v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0)); }

}  // namespace

Image paintSlate(int width, int height) {
    Image image(width, height);
    constexpr double kTileWidth = 150.0, kRowHeight = 64.0;
    const Vec3 light = normalize(Vec3{-0.5, 0.6, 0.65});  // from the upper left, out of the screen
    forEachRow(height, [&](int y) {
        for (int x = 0; x < width; ++x) {
            const double row = std::floor(y / kRowHeight);
            const double offset = static_cast<int64_t>(row) % 2 != 0 ? kTileWidth * 0.5 : 0.0;
            const double column = std::floor((x + offset) / kTileWidth);
            const double fx = (x + offset) / kTileWidth - column, fy = y / kRowHeight - row;
            const auto r = static_cast<int32_t>(row), c = static_cast<int32_t>(column);
            // Each slate is tilted a little differently, so catches the light differently.
            const double tiltX = (hash01(c, r, 1) - 0.5) * 0.12, tiltY = 0.18 + (hash01(c, r, 2) - 0.5) * 0.08;
            // Cleavage layers: fine streaks stretched along the slate.
            const double layers = fbm(x * 0.012 + c * 7.1, y * 0.12 + r * 3.3, 4);
            const double pits = gradientNoise(x * 0.09, y * 0.09);
            Vec3 n = normalize(Vec3{tiltX + layers * 0.1 + pits * 0.05, tiltY + layers * 0.25, 1.0});
            // Worn, chipped lower edge and the gaps between slates.
            const double chip = 0.03 * fbm(x * 0.05, r * 11.0, 3);
            const double gapX = std::min(fx, 1.0 - fx) * kTileWidth;
            const double edgeY = (1.0 - fy) * kRowHeight + chip * kRowHeight;
            const double tone = hash01(c, r, 3);
            Vec3 colour = mix(Vec3{0.16, 0.18, 0.22}, Vec3{0.27, 0.29, 0.33}, tone);
            colour = colour * (0.85 + 0.3 * layers) + Vec3{0.03, 0.02, 0.0} * (hash01(c, r, 4) > 0.85 ? 1.0 : 0.0);
            double shade = 0.35 + 0.9 * std::max(0.0, dot(n, light));
            // The slate above overlaps this one and casts a shadow just below its edge.
            shade *= 0.45 + 0.55 * smoothstep(0.0, 0.28, fy - chip);
            if (gapX < 2.0 || edgeY < 1.5) shade *= 0.3;
            // A highlight along the lit top of each slate's lower edge.
            if (edgeY > 1.5 && edgeY < 3.5) shade *= 1.25;
            uint8_t* p = image.pixel(x, y);
            const Vec3 c8 = colour * shade;
            p[0] = toByte(std::pow(c8.x, 1.0 / 2.2));
            p[1] = toByte(std::pow(c8.y, 1.0 / 2.2));
            p[2] = toByte(std::pow(c8.z, 1.0 / 2.2));
        }
    });
    return image;
}

IndexedImage paintRipple(int width, int height) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    image.indices.resize(static_cast<size_t>(width) * height);
    // A ramp from deep water through sky reflection to the white of the highlight.
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        Vec3 c = t < 0.6 ? mix(Vec3{0.02, 0.12, 0.22}, Vec3{0.15, 0.48, 0.62}, t / 0.6)
                         : mix(Vec3{0.15, 0.48, 0.62}, Vec3{0.92, 0.97, 1.0}, (t - 0.6) / 0.4);
        image.palette.push_back(
            {toByte(std::pow(c.x, 1.0 / 2.2)), toByte(std::pow(c.y, 1.0 / 2.2)), toByte(std::pow(c.z, 1.0 / 2.2))});
    }
    struct Drop {
        double x, y, age;
    };
    const Drop drops[] = {{0.38, 0.45, 1.0}, {0.7, 0.62, 0.6}, {0.22, 0.78, 0.35}};
    const Vec3 light = normalize(Vec3{-0.5, -0.6, 0.6});
    const double scale = 1.0 / width;
    forEachRow(height, [&](int y) {
        for (int x = 0; x < width; ++x) {
            const double px = x * scale, py = y * scale;
            // Slope of the surface: each drop sends out a train of rings whose front
            // has travelled in proportion to its age, fading as it spreads.
            double sx = 0.0, sy = 0.0;
            for (const Drop& d : drops) {
                const double dx = px - d.x, dy = py - d.y * height * scale;
                const double r = std::sqrt(dx * dx + dy * dy) + 1e-6;
                const double front = d.age * 0.35;
                const double envelope = std::exp(-std::pow((r - front * 0.7) / (front * 0.5), 2.0)) / (1.0 + r * 4.0);
                const double slope = std::cos(r * 150.0 - d.age * 20.0) * 1.4 * envelope;
                sx += slope * dx / r;
                sy += slope * dy / r;
            }
            sx += (gradientNoise(px * 40.0, py * 40.0 + 3.0)) * 0.01;
            sy += (gradientNoise(px * 40.0 + 7.0, py * 40.0)) * 0.01;
            const Vec3 n = normalize(Vec3{-sx, -sy, 1.0});
            // Brighter where the surface tilts towards the sky light; a sharp glint
            // where it mirrors the sun.
            const double diffuse = 0.42 + 1.3 * (dot(n, light) - light.z);
            const Vec3 h = normalize(light + Vec3{0, 0, 1});
            const double glint = std::pow(std::max(0.0, dot(n, h)), 60.0);
            const double depthTint = 0.08 * std::sin(px * 2.0 + 1.0) + 0.12 * py - 0.05;
            const double t = clamp01(diffuse * 0.6 + depthTint + glint * 0.6);
            image.indices[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(std::lround(t * 255.0));
        }
    });
    return image;
}
