// Dunes are drawn the way height-field terrain was drawn in early 3-D games: every
// screen column walks out from the eye, and each height sample fills the rows it
// newly reveals above what nearer samples already covered. It needs no ray-surface
// search, so a full desert costs a fraction of a ray-traced scene.
#include "desktop_pictures.h"

#include "noise.h"
#include "parallel.h"
#include "render.h"
#include "sky.h"

#include <cmath>

namespace {

const Vec3 kSunDir = normalize(Vec3{-0.6, 0.17, -0.9});
const Vec3 kWind = normalize(Vec3{1.0, 0.0, 0.35});  // dune crests run across it
constexpr double kHighest = 28.0;                    // no dune rises above this

double duneHeight(double x, double z) {
    // Crest lines wander: warp the distance along the wind before shaping it.
    const double warp = fbm(x * 0.004, z * 0.004, 3) * 45.0 + fbm(x * 0.017 + 3.0, z * 0.017, 2) * 7.0;
    const double u = (x * kWind.x + z * kWind.z + warp) / 70.0;
    const double f = u - std::floor(u);
    // Long gentle windward slope, short steep slip face, a crest between them that
    // is only slightly rounded (a smooth minimum of the two slopes).
    const double windward = f / 0.78, lee = (1.0 - f) / 0.22;
    constexpr double k = 0.12;
    const double blend = std::max(k - std::fabs(windward - lee), 0.0) / k;
    const double ridge = std::max(0.0, std::min(windward, lee) - blend * blend * k * 0.25);
    const double size = 0.55 + 0.5 * fbm(x * 0.006 + 5.0, z * 0.006, 2);
    return 16.0 * std::pow(ridge, 1.4) * size + 10.0 * fbm(x * 0.0015, z * 0.0015, 2);
}

Vec3 skyColour(const Vec3& dir) {
    const Vec3 horizon =
        mix(Vec3{0.85, 0.62, 0.45}, Vec3{1.5, 0.95, 0.5}, sunHalo(normalize(Vec3{dir.x, 0, dir.z}), kSunDir, 3.0));
    Vec3 sky = skyGradient(dir, Vec3{0.05, 0.13, 0.45}, horizon, 0.35);
    sky += Vec3{1.4, 0.9, 0.45} * sunHalo(dir, kSunDir, 30.0) + sunDisc(dir, kSunDir, 0.012, Vec3{50, 38, 22});
    const double cloud = cloudLayer(dir, 1.0, 0.5, 0.25, 71.0);
    return mix(sky, mix(Vec3{0.7, 0.5, 0.5}, Vec3{1.6, 1.1, 0.7}, sunHalo(dir, kSunDir, 2.0)), cloud * 0.8);
}

Vec3 hazeColour(const Vec3& dir) {
    return mix(Vec3{0.8, 0.6, 0.45}, Vec3{1.3, 0.85, 0.5}, sunHalo(normalize(Vec3{dir.x, 0, dir.z}), kSunDir, 2.0));
}

Vec3 shadeSand(double x, double z, double depth, double h) {
    const double e = 0.08 * (1.0 + depth * 0.02);
    const double hx = duneHeight(x + e, z) - h;
    const double hz = duneHeight(x, z + e) - h;
    Vec3 n = normalize(Vec3{-hx, e, -hz});
    // Wind ripples across the sand, visible only close by.
    const double near = clamp01(1.0 - depth / 60.0);
    if (near > 0.0) {
        const double phase = (x * kWind.x + z * kWind.z) * 18.0 + fbm(x * 0.6, z * 0.6, 2) * 6.0;
        n = normalize(n + kWind * (std::cos(phase) * 0.22 * near));
    }
    const double tint = fbm(x * 0.02, z * 0.02, 3);
    const Vec3 sand = mix(Vec3{0.62, 0.36, 0.17}, Vec3{0.78, 0.52, 0.28}, clamp01(0.5 + tint + h * 0.015));
    const double sun = std::max(0.0, dot(n, kSunDir));
    // Troughs between dunes hold less sky light than the crests.
    const double open = 0.65 + 0.35 * clamp01(h / 20.0);
    return sand * (Vec3{3.0, 2.1, 1.3} * sun + Vec3{0.35, 0.38, 0.5} * ((0.5 + 0.5 * n.y) * open));
}

}  // namespace

DisplayImage renderDunes(int width, int height) {
    DisplayImage image(width, height);
    // Stand on the highest ground near the origin, to look out over the dune field.
    Vec3 eye{0.0, -1e9, 0.0};
    for (int i = -6; i <= 6; ++i) {
        for (int j = -6; j <= 6; ++j) {
            const double h = duneHeight(i * 8.0, j * 8.0);
            if (h > eye.y) eye = {i * 8.0, h, j * 8.0};
        }
    }
    eye.y += 3.0;
    const Vec3 forward = normalize(Vec3{-0.25, 0.0, -1.0});
    const Vec3 right = normalize(cross(forward, Vec3{0, 1, 0}));
    const double focal = height * 1.25;  // pixels per unit of height at unit depth
    const double horizon = height * 0.4;
    const Grade grade{0.85, 1.05, 0.0, {0.01, 0.0, 0.0}, {1, 1, 1}};

    forEachRow(width, [&](int column) {
        const double sx = (column + 0.5 - width * 0.5) / focal;
        const Vec3 step = forward + right * sx;  // moves one unit of depth per unit
        int covered = height;                    // rows from here down are drawn
        Vec3 previous;
        for (double depth = 0.5; depth < 2500.0 && covered > 0; depth *= 1.005) {
            // Nothing farther can rise above the rows already drawn: stop.
            if (horizon - (kHighest - eye.y) * focal / depth >= covered) break;
            const double x = eye.x + step.x * depth, z = eye.z + step.z * depth;
            const double h = duneHeight(x, z);
            const double sy = horizon - (h - eye.y) * focal / depth;
            const int top = std::max(0, static_cast<int>(std::ceil(sy)));
            if (top >= covered) continue;
            const Vec3 dir = normalize(Vec3{step.x * depth, h - eye.y, step.z * depth});
            const double keep = std::exp(-depth * 0.0018);
            const Vec3 colour = develop(shadeSand(x, z, depth, h) * keep + hazeColour(dir) * (1.0 - keep), grade);
            // Fill the newly revealed rows, blending into the colour below them so a
            // steep slope seen from close by does not show steps.
            for (int row = top; row < covered; ++row) {
                const double t = static_cast<double>(row - top) / (covered - top);
                image.at(column, row) = covered >= height ? colour : mix(colour, previous, t * 0.5);
            }
            covered = top;
            previous = colour;
        }
        for (int row = 0; row < covered; ++row) {
            const double sy = (horizon - (row + 0.5)) / focal;
            image.at(column, row) = develop(skyColour(normalize(step + Vec3{0, sy, 0})), grade);
        }
    });
    applyVignette(image, 0.3);
    return image;
}
