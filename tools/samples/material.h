// How a surface answers light. A material may carry a texture function that varies
// colour, normal and shine over the surface (moss, cobbles, waves).
#pragma once

#include "vec.h"

#include <functional>

// The properties of one surface point, filled from the material and then refined
// by its texture.
struct SurfacePoint {
    Vec3 position;
    Vec3 normal;  // shading normal, facing the viewer's side of the surface
    Vec3 albedo;
    double reflectance = 0.0;
    double specular = 0.0;
    Vec3 emission;
};

struct Material {
    Vec3 albedo{0.5, 0.5, 0.5};
    double specular = 0.0;      // strength of the highlight from each light
    double shininess = 40.0;    // Blinn-Phong exponent of that highlight
    double reflectance = 0.0;   // mirror reflectance at normal incidence (Fresnel F0)
    bool metallic = false;      // metals tint their reflections with the albedo
    double transmission = 0.0;  // 1 for clear glass
    double ior = 1.5;
    Vec3 absorption;  // light lost per unit length inside glass
    Vec3 emission;
    bool castsShadow = true;
    std::function<void(SurfacePoint&)> texture;
};
