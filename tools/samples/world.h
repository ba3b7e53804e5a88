// A scene as the tracer sees it: shapes, lights, sky, ambient light and fog. Scene
// builders fill one of these; the tracer only reads it, from several threads at once.
#pragma once

#include "shapes.h"

#include <functional>
#include <memory>
#include <vector>

// Light from far away in one direction (sun or moon).
struct SunLight {
    Vec3 direction;  // unit, pointing towards the light
    Vec3 colour;
    double softness = 20.0;  // larger = harder shadow edges; 0 = hard shadows only
    // Optional light pattern by position, as if the light came through leaves.
    std::function<double(const Vec3& position)> cookie;
};

// A small glowing body: lantern flames, lighthouse lamps.
struct LampLight {
    Vec3 position;
    Vec3 colour;           // intensity at unit distance
    double radius = 0.05;  // size of the glowing body: shadow rays stop this short of
                           // the centre, and shadow edges soften in proportion to it
    double glow = 0.0;     // light it scatters towards the eye through the air
};

struct Fog {
    double density = 0.0;        // extinction per unit length at height 0
    double heightFalloff = 0.0;  // 0: uniform fog; otherwise it thins as exp(-falloff * y)
    std::function<Vec3(const Vec3& viewDir)> colour;
};

struct World {
    std::vector<std::unique_ptr<Shape>> shapes;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<SunLight> suns;
    std::vector<LampLight> lamps;
    std::function<Vec3(const Vec3& dir)> sky;
    std::function<Vec3(const Vec3& normal)> ambient;
    Fog fog;
    double occlusionReach = 0.0;  // distance probed for ambient occlusion; 0 disables it
    int maxDepth = 5;

    Material* material(Material m) {
        materials.push_back(std::make_unique<Material>(std::move(m)));
        return materials.back().get();
    }
    template <class T>
    T& add(std::unique_ptr<T> shape) {
        T& ref = *shape;
        shapes.push_back(std::move(shape));
        return ref;
    }
};

// Radiance arriving along the ray. If firstHit is given it receives the primitive the
// ray meets first (null for the sky), which lets the renderer find object outlines.
Vec3 trace(const World& world, const Ray& ray, const Shape** firstHit = nullptr);
