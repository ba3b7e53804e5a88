// Turns a world into a picture: camera rays, anti-aliasing, tone mapping and grading.
#pragma once

#include "image.h"
#include "world.h"

struct Camera {
    Camera(const Vec3& eye, const Vec3& target, double verticalFovDegrees, double aspect, double roll = 0.0);
    // sx runs -1..1 left to right, sy -1..1 bottom to top.
    Ray ray(double sx, double sy) const;

    Vec3 eye;
    Vec3 forward, right, up;
    double halfHeight, halfWidth;
};

// How radiance becomes a displayable colour.
struct Grade {
    double exposure = 1.0;
    double saturation = 1.0;
    double vignette = 0.3;     // darkening towards the corners
    Vec3 shadowTint{0, 0, 0};  // added to dark tones, for mood
    Vec3 balance{1, 1, 1};     // white balance multiplier before the tone curve
};

struct RenderOptions {
    int width = 0;
    int height = 0;
    // Samples per pixel along each axis on the first pass (1 = pixel centres only).
    int gridSamples = 1;
    // Last pass: pixels on an object's outline that differ from a neighbour by more
    // than this (in display light) get four more samples; 0 skips the pass. Outlines
    // are where a single sample per pixel shows its stair steps.
    double edgeThreshold = 0.04;
    // If above 0: trace only every other pixel of every other row at first, and fill
    // in a pixel between traced ones by interpolation where they show the same
    // surface and differ by less than this (in display light); trace it otherwise.
    double smoothThreshold = 0.0;
};

DisplayImage render(const World& world, const Camera& camera, const Grade& grade, const RenderOptions& options);

// The grade's exposure, tone curve and colour adjustments for one radiance value.
Vec3 develop(const Vec3& radiance, const Grade& grade);

// Darkens the corners as a camera lens does.
void applyVignette(DisplayImage& image, double strength);
