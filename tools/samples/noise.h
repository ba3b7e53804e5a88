// Deterministic procedural noise for terrain, clouds, stone and moss. Every picture is
// built from these, so the output is the same on every build machine.
#pragma once

#include "vec.h"

#include <cstdint>

// Integer hash to [0, 1); the basis of every random-looking choice in the scenes.
double hash01(int32_t x, int32_t y, int32_t z = 0);

// Gradient noise in roughly [-1, 1], smooth (C2) in every direction.
double gradientNoise(double x, double y);
double gradientNoise(const Vec3& p);

// Fractal sums of octaves, each at double frequency and `gain` amplitude.
double fbm(double x, double y, int octaves, double gain = 0.5);
double fbm(const Vec3& p, int octaves, double gain = 0.5);

// Cellular noise: distances to the nearest and second nearest feature point of a
// jittered grid, and a stable random id of the nearest cell. Cobbles and slate use
// the gap between the two distances as the mortar line.
struct CellSample {
    double nearest = 0.0;
    double second = 0.0;
    double cellId = 0.0;
};
CellSample cellNoise(double x, double y, double jitter = 0.8);
