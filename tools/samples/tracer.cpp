// Whitted-style ray tracing with a few cheap extras that make the pictures read as
// photographs: soft shadow edges estimated from distance fields, ambient occlusion,
// Fresnel reflections, refraction through tinted glass, height fog and light glow.
#include "world.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEpsilon = 1e-4;
constexpr double kMinWeight = 0.015;  // rays that can change a pixel by less are not followed

double schlick(double f0, double cosTheta) {
    const double m = 1.0 - clamp01(cosTheta);
    const double m2 = m * m;
    return f0 + (1.0 - f0) * m2 * m2 * m;
}

class Tracer {
public:
    explicit Tracer(const World& world) : world_(world) {}

    Vec3 radiance(const Ray& ray, int depth, double weight, const Shape** firstHit = nullptr) const {
        Hit hit;
        double tMax = kUnbounded;
        bool found = false;
        for (const auto& shape : world_.shapes) {
            if (shape->rayMissesBound(ray, kEpsilon, tMax)) continue;
            found |= shape->intersect(ray, kEpsilon, tMax, hit);
        }
        if (firstHit) *firstHit = found ? hit.shape : nullptr;
        if (!found) return world_.sky(ray.dir) + lampGlow(ray, 400.0);

        const Vec3 surface = hit.material->transmission > 0.0 ? shadeGlass(ray, hit, depth, weight)
                                                              : shadeOpaque(ray, hit, depth, weight);
        return applyFog(ray, hit.t, surface) + lampGlow(ray, hit.t);
    }

private:
    Vec3 shadeOpaque(const Ray& ray, const Hit& hit, int depth, double weight) const {
        const Material& m = *hit.material;
        SurfacePoint sp;
        sp.position = ray.at(hit.t);
        const Vec3 facing = dot(hit.normal, ray.dir) > 0.0 ? -hit.normal : hit.normal;
        sp.normal = facing;
        sp.albedo = m.albedo;
        sp.reflectance = m.reflectance;
        sp.specular = m.specular;
        sp.emission = m.emission;
        if (m.texture) {
            m.texture(sp);
            // A bumped normal must not turn away from the viewer, or the surface goes black.
            if (dot(sp.normal, ray.dir) > -0.02)
                sp.normal = normalize(sp.normal - ray.dir * (dot(sp.normal, ray.dir) + 0.05));
        }
        const Vec3 n = sp.normal;
        const Vec3 toEye = -ray.dir;
        const Vec3 origin = sp.position + facing * (kEpsilon * (1.0 + hit.t * 0.01));
        // What is seen in reflections and through glass is distorted and small, so it
        // gets hard shadows and no occlusion: a large saving for a loss nobody sees.
        const bool seenDirectly = depth == 0;

        Vec3 colour = sp.emission;
        for (const SunLight& sun : world_.suns) {
            const double ndl = dot(n, sun.direction);
            if (ndl <= 0.0 || dot(facing, sun.direction) <= 0.0) continue;
            double lit = sun.cookie ? sun.cookie(sp.position) : 1.0;
            if (lit <= 0.0) continue;
            lit *= shadow(Ray{origin, sun.direction}, kUnbounded, seenDirectly ? sun.softness : 0.0);
            if (lit <= 0.0) continue;
            colour += directLight(sp, m, sun.direction, toEye, sun.colour * (ndl * lit));
        }
        for (const LampLight& lamp : world_.lamps) {
            const Vec3 toLamp = lamp.position - sp.position;
            const double dist = length(toLamp);
            const Vec3 l = toLamp / dist;
            const double ndl = dot(n, l);
            if (ndl <= 0.0) continue;
            const double falloff = 1.0 / (dist * dist + 0.01);
            // Too faint to show: skip the shadow ray, the costliest part.
            if (std::max({lamp.colour.x, lamp.colour.y, lamp.colour.z}) * falloff * ndl < 2e-3) continue;
            // A body of radius r seen from distance L spans about r / L radians,
            // which sets how quickly shadows fade out, as the sun's angle does.
            const double lit = shadow(Ray{origin, l}, dist - lamp.radius, seenDirectly ? dist / lamp.radius : 0.0);
            if (lit <= 0.0) continue;
            colour += directLight(sp, m, l, toEye, lamp.colour * (ndl * lit * falloff));
        }
        if (world_.ambient)
            colour += sp.albedo * world_.ambient(n) * (seenDirectly ? occlusion(sp.position, facing) : 1.0);

        if (sp.reflectance > 0.0 && depth < world_.maxDepth) {
            const double fresnel = m.metallic ? sp.reflectance : schlick(sp.reflectance, dot(n, toEye));
            const double branch = weight * fresnel;
            if (branch > kMinWeight) {
                Vec3 dir = reflect(ray.dir, n);
                // Bumped normals can send the reflection into the surface; bend it back out.
                if (dot(dir, facing) < 0.01) dir = normalize(dir + facing * (0.01 - dot(dir, facing)));
                const Vec3 mirrored = radiance(Ray{origin, dir}, depth + 1, branch);
                colour = m.metallic ? colour * (1.0 - fresnel) + mirrored * sp.albedo * fresnel
                                    : colour * (1.0 - fresnel) + mirrored * fresnel;
            }
        }
        return colour;
    }

    Vec3 shadeGlass(const Ray& ray, const Hit& hit, int depth, double weight) const {
        const Material& m = *hit.material;
        const bool entering = dot(ray.dir, hit.normal) < 0.0;
        const Vec3 n = entering ? hit.normal : -hit.normal;
        const double eta = entering ? 1.0 / m.ior : m.ior;
        const Vec3 p = ray.at(hit.t);
        const double f0 = ((1.0 - m.ior) / (1.0 + m.ior)) * ((1.0 - m.ior) / (1.0 + m.ior));
        const double cosI = -dot(ray.dir, n);

        Vec3 refracted;
        const bool passes = refract(ray.dir, n, eta, refracted);
        // Schlick's approximation uses the angle on the optically thinner side.
        const double fresnel = passes ? schlick(f0, entering ? cosI : -dot(refracted, n)) : 1.0;

        Vec3 colour;
        if (depth < world_.maxDepth) {
            if (weight * fresnel > kMinWeight)
                colour += radiance(Ray{p + n * kEpsilon, reflect(ray.dir, n)}, depth + 1, weight * fresnel) * fresnel;
            if (passes && weight * (1.0 - fresnel) > kMinWeight)
                colour +=
                    radiance(Ray{p - n * kEpsilon, refracted}, depth + 1, weight * (1.0 - fresnel)) * (1.0 - fresnel);
        }
        // Sun glints on the outer surface.
        if (entering) {
            for (const SunLight& sun : world_.suns) {
                const Vec3 h = normalize(sun.direction - ray.dir);
                const double glint = std::pow(std::max(0.0, dot(n, h)), m.shininess) * m.specular;
                if (glint > 1e-4)
                    colour += sun.colour * (glint * shadow(Ray{p + n * kEpsilon, sun.direction}, kUnbounded, 0.0));
            }
        } else {
            // The ray has just crossed the glass; tint by the distance travelled inside.
            colour = colour * expV(m.absorption * -hit.t);
        }
        return colour;
    }

    Vec3 directLight(const SurfacePoint& sp, const Material& m, const Vec3& l, const Vec3& toEye,
                     const Vec3& light) const {
        Vec3 c = sp.albedo * light;
        if (sp.specular > 0.0) {
            const Vec3 h = normalize(l + toEye);
            const double highlight = sp.specular * std::pow(std::max(0.0, dot(sp.normal, h)), m.shininess);
            c += (m.metallic ? sp.albedo : Vec3{1, 1, 1}) * light * highlight;
        }
        return c;
    }

    // Fraction of a light reaching the ray's origin along it. Opaque hits block it;
    // glass lets part through; near misses darken smoothly by how close the ray
    // passes to the occluder relative to how far it has travelled.
    double shadow(const Ray& ray, double maxT, double softness) const {
        double transmitted = 1.0, penumbra = 1.0;
        for (const auto& shape : world_.shapes)
            if (blocks(*shape, ray, maxT, softness, transmitted, penumbra)) return 0.0;
        return transmitted * penumbra;
    }

    // Walks a shape down to its primitives, skipping any the ray cannot come near.
    // Returns true if an opaque primitive blocks the ray.
    bool blocks(const Shape& shape, const Ray& ray, double maxT, double softness, double& transmitted,
                double& penumbra) const {
        const bool bounded = std::isfinite(shape.boundRadius);
        double tc = 0.0, margin = 0.0;
        if (bounded) {
            tc = dot(shape.boundCentre - ray.origin, ray.dir);
            margin = softness > 0.0 ? std::max(tc, 0.0) / softness : 0.0;
            if (shape.rayMissesBound(ray, kEpsilon, maxT, margin)) return false;
        }
        if (const auto* parts = shape.parts()) {
            for (const auto& part : *parts)
                if (blocks(*part, ray, maxT, softness, transmitted, penumbra)) return true;
            return false;
        }
        // Flames and lamp glass neither block light nor soften shadows.
        if (shape.material && !shape.material->castsShadow) return false;
        const Shape& proxy = shape.shadowProxy();
        Hit hit;
        double tHit = maxT;
        if (proxy.intersect(ray, kEpsilon, tHit, hit)) {
            if (!hit.material->castsShadow) return false;
            if (hit.material->transmission <= 0.0) return true;
            // A glass ball darkens its shadow but focuses light into a bright spot in
            // the middle of it, where the rays through its centre converge.
            const Vec3 oc = proxy.boundCentre - ray.origin;
            const double miss2 =
                (dot(oc, oc) - dot(oc, ray.dir) * dot(oc, ray.dir)) / (proxy.boundRadius * proxy.boundRadius);
            const double focus = 0.3 + 2.2 * std::exp(-miss2 / 0.06);
            transmitted *= mix(1.0, focus, hit.material->transmission);
            return false;
        }
        if (bounded && softness > 0.0) penumbra = std::min(penumbra, nearMiss(proxy, ray, tc, margin, maxT, softness));
        return false;
    }

    // Soft-shadow factor of a ray that misses a primitive: the minimum over the ray of
    // softness * distance / t, found by golden-section search over the stretch of ray
    // near the shape (the ratio is close to unimodal there).
    static double nearMiss(const Shape& shape, const Ray& ray, double tc, double margin, double maxT, double softness) {
        const double reach = shape.boundRadius + margin;
        double a = std::max(kEpsilon * 10.0, tc - reach);
        double b = std::min(maxT, tc + reach);
        if (b <= a) return 1.0;
        auto ratio = [&](double t) { return shape.distance(ray.at(t)) / t; };
        constexpr double kInvPhi = 0.6180339887498949;
        double x1 = b - (b - a) * kInvPhi, x2 = a + (b - a) * kInvPhi;
        double f1 = ratio(x1), f2 = ratio(x2);
        for (int i = 0; i < 7; ++i) {
            if (f1 < f2) {
                b = x2;
                x2 = x1;
                f2 = f1;
                x1 = b - (b - a) * kInvPhi;
                f1 = ratio(x1);
            } else {
                a = x1;
                x1 = x2;
                f1 = f2;
                x2 = a + (b - a) * kInvPhi;
                f2 = ratio(x2);
            }
        }
        const double s = clamp01(softness * std::min(f1, f2));
        return s * s * (3.0 - 2.0 * s);
    }

    // Distance to the nearest surface, or `reach` if nothing is that close.
    double sceneDistance(const Vec3& p, double reach) const {
        double d = reach;
        for (const auto& shape : world_.shapes) refineDistance(*shape, p, d);
        return d;
    }

    // Darkening of creases and contacts: probe the distance field a few steps out
    // along the normal and compare with the distance an open surface would give.
    double occlusion(const Vec3& p, const Vec3& n) const {
        const double reach = world_.occlusionReach;
        if (reach <= 0.0) return 1.0;
        // If nothing lies within `reach` of the outermost probe, that empty ball holds
        // every nearer probe's own empty ball too, so none of them can be occluded.
        // Most of a picture is open surface, and this settles it with one probe.
        constexpr int kProbes = 3;
        const double outer = sceneDistance(p + n * reach, reach);
        if (outer >= reach) return 1.0;
        double occluded = 0.0, norm = 0.0, w = 1.0;
        for (int i = 1; i <= kProbes; ++i) {
            const double h = reach * i / kProbes;
            const double d = i == kProbes ? outer : sceneDistance(p + n * h, reach);
            occluded += w * std::max(0.0, h - d);
            norm += w * h;
            w *= 0.7;
        }
        return clamp01(1.0 - 1.3 * occluded / norm);
    }

    Vec3 applyFog(const Ray& ray, double t, const Vec3& colour) const {
        const Fog& fog = world_.fog;
        if (fog.density <= 0.0) return colour;
        double depth = fog.density * t;
        if (fog.heightFalloff > 0.0) {
            // Optical depth through fog thinning exponentially with height, in closed form.
            const double b = fog.heightFalloff;
            const double dy = ray.dir.y * t;
            const double base = fog.density * std::exp(-b * ray.origin.y);
            depth = std::fabs(b * dy) > 1e-6 ? base * t * (1.0 - std::exp(-b * dy)) / (b * dy) : base * t;
        }
        const double keep = std::exp(-depth);
        return colour * keep + fog.colour(ray.dir) * (1.0 - keep);
    }

    // Light a lamp scatters into the ray over [0, tEnd], integrating 1 / distance^2
    // along the ray in closed form.
    Vec3 lampGlow(const Ray& ray, double tEnd) const {
        Vec3 glow;
        for (const LampLight& lamp : world_.lamps) {
            if (lamp.glow <= 0.0) continue;
            const Vec3 oc = lamp.position - ray.origin;
            const double tc = dot(oc, ray.dir);
            const double h = std::max(std::sqrt(std::max(0.0, dot(oc, oc) - tc * tc)), 0.02);
            const double end = std::min(tEnd, 400.0);
            const double integral = (std::atan((end - tc) / h) - std::atan(-tc / h)) / h;
            glow += lamp.colour * (lamp.glow * integral);
        }
        return glow;
    }

    const World& world_;
};

}  // namespace

Vec3 trace(const World& world, const Ray& ray, const Shape** firstHit) {
    return Tracer(world).radiance(ray, 0, 1.0, firstHit);
}
