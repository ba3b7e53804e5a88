/*
 * Evaluates sky and backdrop terms for one view direction, each function mapping a direction to a
 * colour or a scalar with no shared state. Callers can combine them in any order. Several return
 * early for directions at or below the horizon.
 */
#include "sky.h"

#include "noise.h"

#include <cmath>

Vec3 skyGradient(const Vec3& dir, const Vec3& zenith, const Vec3& horizon, double curve) {
    // Directions at or below the horizon clamp to 0 and get the pure horizon colour.
    const double up = std::pow(clamp01(dir.y), curve);
    return mix(horizon, zenith, up);
}

Vec3 sunDisc(const Vec3& dir, const Vec3& sunDir, double angularRadius, const Vec3& colour) {
    // A cheap cosine test rejects most of the sky before the acos; 1.3 times the radius is the
    // outer edge of the soft rim.
    if (dot(dir, sunDir) < std::cos(angularRadius * 1.3)) return {};
    const double angle = std::acos(std::clamp(dot(dir, sunDir), -1.0, 1.0));
    if (angle > angularRadius * 1.3) return {};
    // Full inside 0.85r and zero at 1.3r; at angle r, t = 1/3 and the edge factor is 1 - 7/27,
    // about 0.74.
    const double edge = 1.0 - smoothstep(angularRadius * 0.85, angularRadius * 1.3, angle);
    const double limb = 1.0 - 0.35 * (angle / (angularRadius * 1.3));  // limb darkening
    return colour * (edge * limb);
}

double sunHalo(const Vec3& dir, const Vec3& sunDir, double power) {
    const double c = dot(dir, sunDir);
    // (1 - 12 / power)^power is below e^-12: skip the pow for the whole sky outside
    // a tight halo, which is most of it.
    if (c <= 0.0 || c < 1.0 - 12.0 / power) return 0.0;
    return std::pow(c, power);
}

double cloudLayer(const Vec3& dir, double altitude, double scale, double coverage, double seed) {
    if (dir.y <= 0.005) return 0.0;
    // Distance along the ray to the deck; the 0.005 guard keeps it finite.
    const double t = altitude / dir.y;
    const double x = dir.x * t * scale + seed, z = dir.z * t * scale - seed * 0.7;
    // Octaves stop at the detail the distance can still show.
    const int octaves = dir.y > 0.15 ? 6 : (dir.y > 0.05 ? 5 : 4);
    const double n = fbm(x, z, octaves, 0.52) * 0.5 + 0.5;
    // With coverage 0.4, density ramps from n = 0.6 to n = 0.88.
    const double density = smoothstep(1.0 - coverage, 1.0 - coverage + 0.28, n);
    return density * smoothstep(0.02, 0.2, dir.y);
}

double ridgeElevation(const Vec3& dir, double base, double amplitude, double frequency, double seed) {
    const double bearing = std::atan2(dir.x, -dir.z);
    double h = 0.0, a = 1.0, f = frequency;
    // Amplitudes 1, 0.45, 0.2025 and so on, with frequency growing by 2.1 each octave.
    for (int i = 0; i < 5; ++i) {
        h += a * gradientNoise(bearing * f, seed + i * 7.31);
        a *= 0.45;
        f *= 2.1;
    }
    return base + amplitude * h;
}

double starField(const Vec3& dir, double cellsPerRadian, double radius) {
    if (dir.y <= 0.0) return 0.0;
    const Vec3 p = dir * cellsPerRadian;
    const auto cx = static_cast<int32_t>(std::floor(p.x));
    const auto cy = static_cast<int32_t>(std::floor(p.y));
    const auto cz = static_cast<int32_t>(std::floor(p.z));
    double light = 0.0;
    // Only some cells hold a star; its place in the cell and its brightness are random.
    for (int32_t k = 0; k <= 1; ++k) {
        for (int32_t j = 0; j <= 1; ++j) {
            for (int32_t i = 0; i <= 1; ++i) {
                // Picks the 2x2x2 cells nearest p: for p.x = 3.2, the offset 0.2 < 0.5 gives gx in
                // {2, 3}.
                const int32_t gx = cx + i - (p.x - cx < 0.5), gy = cy + j - (p.y - cy < 0.5),
                              gz = cz + k - (p.z - cz < 0.5);
                const double presence = hash01(gx, gy, gz);
                if (presence < 0.55) continue;
                const Vec3 star{gx + hash01(gx, gy, gz + 101), gy + hash01(gx + 53, gy, gz),
                                gz + hash01(gx, gy + 71, gz)};
                const Vec3 starDir = normalize(star);
                // Chord length between unit vectors, close to the angle when it is small.
                const double angle = length(starDir - dir);
                const double brightness = std::pow((presence - 0.55) / 0.45, 4.0);
                light += brightness * std::exp(-(angle * angle) / (radius * radius));
            }
        }
    }
    return light;
}
