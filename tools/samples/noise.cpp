/*
 * Gives repeatable pseudo-random values for integer lattice points and builds smooth noise on
 * them. 2-D gradient noise looks up a shuffled permutation table and a table of 256 unit
 * directions; 3-D noise uses the same permutation with cube-edge gradients. fbm sums several
 * octaves of either, and cellNoise finds jittered feature points around a position. Both tables
 * are built once from mixBits alone, so every run gives the same values; hash01 and cellNoise use
 * the integer mixer directly.
 */
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t mixBits(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Each coordinate enters through its own multiplier and its own mixing round, so the three axes
// are not treated alike.
uint32_t hashCell(int32_t x, int32_t y, int32_t z) {
    uint32_t h = mixBits(static_cast<uint32_t>(x) * 0x9E3779B1u);
    h = mixBits(h ^ (static_cast<uint32_t>(y) * 0x85EBCA77u));
    return mixBits(h ^ (static_cast<uint32_t>(z) * 0xC2B2AE3Du));
}

// Quintic fade: continuous second derivative, so shading normals from the noise
// show no grid creases.
double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// A shuffled 0..255 table, doubled so lookups never need wrapping: lattice hashing
// by table lookups is several times cheaper than integer mixing, and the noise is
// evaluated millions of times per picture.
struct Permutation {
    uint8_t p[512];
    Permutation() {
        for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
        // Fisher-Yates shuffle: j lies in 0..i and depends only on i, so the order is fixed.
        for (int i = 255; i > 0; --i) {
            const int j =
                static_cast<int>(mixBits(static_cast<uint32_t>(i) * 0x9E3779B1u) % static_cast<uint32_t>(i + 1));
            std::swap(p[i], p[j]);
        }
        // p[x & 255] + (y & 255) is at most 255 + 255 = 510, so the outer lookup stays within the
        // 512 entries without another mask.
        for (int i = 0; i < 256; ++i) p[256 + i] = p[i];
    }
    // On int32 two's complement, & 255 wraps negative coordinates into 0..255: -1 becomes 255.
    uint32_t at(int32_t x, int32_t y) const { return p[p[x & 255] + (y & 255)]; }
    uint32_t at(int32_t x, int32_t y, int32_t z) const { return p[p[p[x & 255] + (y & 255)] + (z & 255)]; }
};
const Permutation kPermutation;

// 256 evenly spread unit directions, computed once; trigonometry per lattice corner
// would dominate the cost of every textured pixel.
struct GradientTable {
    double x[256];
    double y[256];
    GradientTable() {
        for (int i = 0; i < 256; ++i) {
            // With the half-step offset, index 0 sits at an angle of pi/256 rather than 0.
            const double angle = (i + 0.5) * (6.283185307179586 / 256.0);
            x[i] = std::cos(angle);
            y[i] = std::sin(angle);
        }
    }
};
const GradientTable kGradients;

// The dot product of the corner's gradient with the offset from that corner, so it is zero at the
// corner itself.
double gradient2(int32_t ix, int32_t iy, double fx, double fy) {
    const uint32_t i = kPermutation.at(ix, iy);
    return kGradients.x[i] * fx + kGradients.y[i] * fy;
}

// The twelve cube-edge directions (four repeated to fill sixteen slots) give an even
// spread of 3-D gradients; a table lookup avoids a badly predicted branch per corner.
constexpr double kEdgeGradients[16][3] = {
    {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
    {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}, {1, 1, 0}, {-1, 1, 0}, {0, -1, 1}, {0, -1, -1},
};

double gradient3(int32_t ix, int32_t iy, int32_t iz, double fx, double fy, double fz) {
    // & 15 keeps the low four bits of a 0..255 table value to choose one of the 16 rows.
    const double* g = kEdgeGradients[kPermutation.at(ix, iy, iz) & 15];
    return g[0] * fx + g[1] * fy + g[2] * fz;
}

}  // namespace

// Shifting right by 8 keeps 24 bits; times 2^-24 they fall in [0, 1) and never reach 1.
double hash01(int32_t x, int32_t y, int32_t z) { return (hashCell(x, y, z) >> 8) * (1.0 / 16777216.0); }

double gradientNoise(double x, double y) {
    const double fx0 = std::floor(x), fy0 = std::floor(y);
    // floor comes before the cast so negative inputs take the lower cell: -0.3 gives cell -1 and
    // offset 0.7, where truncation would give cell 0.
    const auto ix = static_cast<int32_t>(fx0), iy = static_cast<int32_t>(fy0);
    const double dx = x - fx0, dy = y - fy0;
    const double u = fade(dx), v = fade(dy);
    const double a = gradient2(ix, iy, dx, dy);
    const double b = gradient2(ix + 1, iy, dx - 1.0, dy);
    const double c = gradient2(ix, iy + 1, dx, dy - 1.0);
    const double d = gradient2(ix + 1, iy + 1, dx - 1.0, dy - 1.0);
    // Bilinear blend of the four corners with faded weights, then scaled by 1.4; the 3-D version
    // below applies no such scale.
    return 1.4 * mix(mix(a, b, u), mix(c, d, u), v);
}

double gradientNoise(const Vec3& p) {
    const double fx0 = std::floor(p.x), fy0 = std::floor(p.y), fz0 = std::floor(p.z);
    const auto ix = static_cast<int32_t>(fx0), iy = static_cast<int32_t>(fy0), iz = static_cast<int32_t>(fz0);
    const double dx = p.x - fx0, dy = p.y - fy0, dz = p.z - fz0;
    const double u = fade(dx), v = fade(dy), w = fade(dz);
    const double n000 = gradient3(ix, iy, iz, dx, dy, dz);
    const double n100 = gradient3(ix + 1, iy, iz, dx - 1, dy, dz);
    const double n010 = gradient3(ix, iy + 1, iz, dx, dy - 1, dz);
    const double n110 = gradient3(ix + 1, iy + 1, iz, dx - 1, dy - 1, dz);
    const double n001 = gradient3(ix, iy, iz + 1, dx, dy, dz - 1);
    const double n101 = gradient3(ix + 1, iy, iz + 1, dx - 1, dy, dz - 1);
    const double n011 = gradient3(ix, iy + 1, iz + 1, dx, dy - 1, dz - 1);
    const double n111 = gradient3(ix + 1, iy + 1, iz + 1, dx - 1, dy - 1, dz - 1);
    const double nx00 = mix(n000, n100, u), nx10 = mix(n010, n110, u);
    const double nx01 = mix(n001, n101, u), nx11 = mix(n011, n111, u);
    return mix(mix(nx00, nx10, v), mix(nx01, nx11, v), w);
}

// Each octave's amplitude is the previous one times gain, and dividing by the summed amplitudes
// keeps the mix in one octave's range: three octaves at gain 0.5 weigh 1, 0.5 and 0.25, so norm is
// 1.75.
double fbm(double x, double y, int octaves, double gain) {
    double sum = 0.0, amplitude = 1.0, norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * gradientNoise(x, y);
        norm += amplitude;
        amplitude *= gain;
        // Rotate each octave a little so the grid axes never line up between octaves.
        const double nx = 1.6 * x - 1.2 * y + 17.3;
        const double ny = 1.2 * x + 1.6 * y - 9.1;
        x = nx;
        y = ny;
    }
    return sum / norm;
}

double fbm(const Vec3& p, int octaves, double gain) {
    double sum = 0.0, amplitude = 1.0, norm = 0.0;
    Vec3 q = p;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * gradientNoise(q);
        norm += amplitude;
        amplitude *= gain;
        // Rotates and doubles in the x-z plane the same way, doubles y on its own.
        q = Vec3{1.6 * q.x - 1.2 * q.z + 5.2, 2.0 * q.y + 1.3, 1.2 * q.x + 1.6 * q.z - 3.7};
    }
    return sum / norm;
}

// Each cell in the 3 by 3 block around the point holds one feature point, offset from the cell
// centre by up to jitter/2 on each axis; the nearest and second-nearest distances are kept, with a
// hash of the nearest point's cell as its id.
CellSample cellNoise(double x, double y, double jitter) {
    const auto cx = static_cast<int32_t>(std::floor(x));
    const auto cy = static_cast<int32_t>(std::floor(y));
    CellSample s;
    // With both set to 1e9, the first cell checked always becomes the nearest.
    s.nearest = s.second = 1e9;
    for (int32_t j = -1; j <= 1; ++j) {
        for (int32_t i = -1; i <= 1; ++i) {
            const int32_t gx = cx + i, gy = cy + j;
            const double px = gx + 0.5 + jitter * (hash01(gx, gy, 11) - 0.5);
            const double py = gy + 0.5 + jitter * (hash01(gx, gy, 23) - 0.5);
            const double d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (d < s.nearest) {
                // A new nearest pushes the old one to second, so second never falls below nearest.
                s.second = s.nearest;
                s.nearest = d;
                s.cellId = hash01(gx, gy, 37);
            } else if (d < s.second) {
                s.second = d;
            }
        }
    }
    return s;
}
