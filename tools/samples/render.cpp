/*
 * Renders a world in display colour: each pixel averages an n-by-n grid of camera rays, each
 * traced and developed through the grade. Optional passes then interpolate between sparsely traced
 * pixels where they agree and add four samples at outline pixels, before the vignette. The shape
 * seen by each pixel's first sample is kept beside the image so both passes can tell surfaces
 * apart.
 */
#include "render.h"

#include "parallel.h"

#include <cmath>
#include <stdexcept>
#include <vector>

// right starts level, is turned by roll radians towards upright, and up is rebuilt from it.
// halfHeight is the tangent of half the vertical field of view: 48 degrees gives about 0.445, and
// aspect 16/9 makes halfWidth about 0.79.
Camera::Camera(const Vec3& eyePos, const Vec3& target, double verticalFovDegrees, double aspect, double roll)
    : eye(eyePos) {
    forward = normalize(target - eyePos);
    const Vec3 level = normalize(cross(forward, Vec3{0, 1, 0}));
    const Vec3 upright = cross(level, forward);
    right = level * std::cos(roll) + upright * std::sin(roll);
    up = cross(right, forward);
    halfHeight = std::tan(verticalFovDegrees * 3.141592653589793 / 360.0);
    halfWidth = halfHeight * aspect;
}

Ray Camera::ray(double sx, double sy) const {
    return Ray{eye, normalize(forward + right * (sx * halfWidth) + up * (sy * halfHeight))};
}

namespace {

// Filmic curve (a fit of the ACES reference tone scale): gentle toe, soft shoulder,
// so a bright sun rolls off instead of clipping to a hard disc.
double filmic(double x) {
    x = std::max(0.0, x);
    return clamp01((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14));
}

}  // namespace

Vec3 develop(const Vec3& radiance, const Grade& grade) {
    Vec3 c = radiance * grade.balance * grade.exposure;
    c = {filmic(c.x), filmic(c.y), filmic(c.z)};
    const double grey = luminance(c);
    c = mix(Vec3{grey, grey, grey}, c, grade.saturation);
    // The shadow tint is full on black and gone from a grey of 0.25; a grey of 0.1 gets weight
    // 0.6.
    const double shadowWeight = (1.0 - clamp01(grey * 4.0));
    c += grade.shadowTint * shadowWeight;
    return {clamp01(c.x), clamp01(c.y), clamp01(c.z)};
}

namespace {

double difference(const Vec3& a, const Vec3& b) {
    return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)});
}

}  // namespace

DisplayImage render(const World& world, const Camera& camera, const Grade& grade, const RenderOptions& options) {
    if (options.width <= 0 || options.height <= 0 || options.gridSamples < 1)
        throw std::invalid_argument("render: bad picture size or sample count");
    const int w = options.width, h = options.height;
    auto sample = [&](double px, double py, const Shape** firstHit) {
        // Pixel coordinates map to -1..1, with y flipped so the top row looks up: px 0 gives sx -1
        // and px w gives 1.
        const double sx = (2.0 * px / w) - 1.0;
        const double sy = 1.0 - (2.0 * py / h);
        return develop(trace(world, camera.ray(sx, sy), firstHit), grade);
    };

    DisplayImage first(w, h);
    // Each pixel's first sample records the shape it hit here; with n = 2 that sample sits at
    // offset (0.25, 0.25).
    std::vector<const Shape*> hitShape(static_cast<size_t>(w) * h, nullptr);
    const int n = options.gridSamples;
    auto tracePixel = [&](int x, int y) {
        Vec3 sum;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                sum += sample(x + (i + 0.5) / n, y + (j + 0.5) / n,
                              i == 0 && j == 0 ? &hitShape[static_cast<size_t>(y) * w + x] : nullptr);
        first.at(x, y) = sum / (n * n);
    };

    if (options.smoothThreshold <= 0.0) {
        forEachRow(h, [&](int y) {
            for (int x = 0; x < w; ++x) tracePixel(x, y);
        });
    } else {
        // Coarse to fine: trace every other pixel of every other row, then fill each
        // pixel between them by interpolation where its traced neighbours show the
        // same surface in nearly the same colour, and trace it otherwise. Skies, fog
        // and smooth walls then cost a quarter; detail and outlines keep every pixel.
        forEachRow((h + 1) / 2, [&](int row) {
            // Only these pixels serve as neighbours below, so this pass must finish first.
            for (int x = 0; x < w; x += 2) tracePixel(x, row * 2);
        });
        forEachRow(h, [&](int y) {
            for (int x = (y % 2 == 0 ? 1 : 0); x < w; x += (y % 2 == 0 ? 2 : 1)) {
                if (x % 2 == 0 && y % 2 == 0) continue;
                int count = 0;
                int nx[4], ny[4];
                auto neighbour = [&](int cx, int cy) {
                    nx[count] = cx;
                    ny[count] = cy;
                    ++count;
                };
                // Pixels in the last row or column are always traced, which also keeps every
                // neighbour index within the image.
                const bool inside = x + 1 < w && y + 1 < h;
                if (inside) {
                    if (y % 2 == 0) {
                        neighbour(x - 1, y);
                        neighbour(x + 1, y);
                    } else if (x % 2 == 0) {
                        neighbour(x, y - 1);
                        neighbour(x, y + 1);
                    } else {
                        neighbour(x - 1, y - 1);
                        neighbour(x + 1, y - 1);
                        neighbour(x - 1, y + 1);
                        neighbour(x + 1, y + 1);
                    }
                }
                bool smooth = inside;
                Vec3 sum;
                // Every neighbour must hit the same shape as the first and differ from it by less
                // than smoothThreshold in every channel; with threshold 0.02, neighbours at 0.50
                // and 0.51 fill the pixel with 0.505.
                for (int i = 0; i < count && smooth; ++i) {
                    const size_t a = static_cast<size_t>(ny[i]) * w + nx[i], b = static_cast<size_t>(ny[0]) * w + nx[0];
                    smooth = hitShape[a] == hitShape[b] &&
                             difference(first.at(nx[i], ny[i]), first.at(nx[0], ny[0])) < options.smoothThreshold;
                    sum += first.at(nx[i], ny[i]);
                }
                if (smooth) {
                    first.at(x, y) = sum / count;
                    // The filled pixel takes the neighbours' shape so the outline pass can compare
                    // it.
                    hitShape[static_cast<size_t>(y) * w + x] = hitShape[static_cast<size_t>(ny[0]) * w + nx[0]];
                } else {
                    tracePixel(x, y);
                }
            }
        });
    }

    // Refinement writes to this copy but compares values in first, so rows refined on other
    // threads never alter what it reads.
    DisplayImage refined = first;
    if (options.edgeThreshold > 0.0) {
        auto needsMore = [&](int x, int y, int nx, int ny) {
            return hitShape[static_cast<size_t>(y) * w + x] != hitShape[static_cast<size_t>(ny) * w + nx] &&
                   difference(first.at(x, y), first.at(nx, ny)) > options.edgeThreshold;
        };
        forEachRow(h, [&](int y) {
            for (int x = 0; x < w; ++x) {
                const bool more = (x > 0 && needsMore(x, y, x - 1, y)) || (x + 1 < w && needsMore(x, y, x + 1, y)) ||
                                  (y > 0 && needsMore(x, y, x, y - 1)) || (y + 1 < h && needsMore(x, y, x, y + 1));
                if (!more) continue;
                // Rotated-grid pattern: four samples that differ in both x and y.
                static constexpr double kOffsets[4][2] = {
                    {0.125, 0.375}, {0.375, -0.125}, {-0.125, -0.375}, {-0.375, 0.125}};
                // The pixel's grid average counts as n*n samples, so each extra sample has equal
                // weight; with n = 1 the result is the mean of five.
                Vec3 sum = first.at(x, y) * static_cast<double>(n * n);
                for (const auto& o : kOffsets) sum += sample(x + 0.5 + o[0], y + 0.5 + o[1], nullptr);
                refined.at(x, y) = sum / (n * n + 4.0);
            }
        });
    }

    applyVignette(refined, grade.vignette);
    return refined;
}

void applyVignette(DisplayImage& image, double strength) {
    if (strength <= 0.0) return;
    const int w = image.width, h = image.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // dy is scaled by h / w so distance is in picture widths and the falloff is round; r2
            // is 1 at the middle of the side edges and about 1.32 at the corners of a 16:9
            // picture.
            const double dx = (x + 0.5) / w - 0.5, dy = ((y + 0.5) / h - 0.5) * h / w;
            const double r2 = (dx * dx + dy * dy) * 4.0;
            image.at(x, y) *= 1.0 - strength * smoothstep(0.2, 1.6, r2);
        }
    }
}
