// Rough natural forms (rocks, boulders): a smooth base shape whose surface is pushed
// in and out by noise, found by sphere tracing the displaced distance field.
#pragma once

#include "shapes.h"

#include <functional>

class RuggedShape : public Shape {
public:
    // The displaced surface must lie between `core` (fully inside it) and `shell`
    // (fully enclosing it); displacement(p) must stay within [-amplitude, amplitude]
    // and change slowly enough (slope well under 2) for tracing steps to be safe.
    RuggedShape(std::unique_ptr<Shape> base, std::unique_ptr<Shape> shell, std::unique_ptr<Shape> core,
                double amplitude, std::function<double(const Vec3&)> displacement);
    bool intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const override;
    double distance(const Vec3& p) const override;
    // Shadows are cast by the smooth core: tracing the noise for every shadow ray
    // would cost more than the rest of the picture, and shadow edges are soft anyway.
    const Shape& shadowProxy() const override { return *core_; }

private:
    std::unique_ptr<Shape> base_, shell_, core_;
    double amplitude_;
    std::function<double(const Vec3&)> displacement_;
};

// Noise-based displacement for weathered stone: broad lumps plus sharper cracks.
double stoneDisplacement(const Vec3& p, double scale, double amplitude);

// A boulder: an ellipsoid roughened by stoneDisplacement. roughness is the relief
// as a fraction of the smallest radius.
std::unique_ptr<RuggedShape> makeBoulder(const Vec3& centre, const Vec3& radii, double roughness, const Material* m);
