// Dusk over a calm amber sea: a low sun under a broken cloud deck, a lighthouse on a
// rocky islet at the left third, wet rocks in the foreground and far headlands.
#include "noise.h"
#include "rugged_shape.h"
#include "scenes.h"
#include "sky.h"

#include <cmath>

namespace {

const Vec3 kSunDir = normalize(Vec3{0.22, 0.055, -1.0});
const Vec3 kSunColour{3.4, 1.75, 0.72};

Vec3 horizonColour(const Vec3& dir) {
    const double towardSun =
        sunHalo(normalize(Vec3{dir.x, 0.0, dir.z}), normalize(Vec3{kSunDir.x, 0.0, kSunDir.z}), 4.0);
    return mix(Vec3{0.42, 0.20, 0.17}, Vec3{1.25, 0.55, 0.16}, towardSun);
}

Vec3 skyColour(const Vec3& d) {
    const Vec3 dir = d.y < 0.0 ? normalize(Vec3{d.x, 0.0, d.z}) : d;
    const Vec3 horizon = horizonColour(dir);
    // Three bands: amber at the horizon, a dusky rose above it, deep blue overhead.
    const double up = clamp01(dir.y);
    Vec3 sky = mix(horizon, Vec3{0.30, 0.14, 0.20}, smoothstep(0.0, 0.22, up));
    sky = mix(sky, Vec3{0.045, 0.05, 0.14}, smoothstep(0.12, 0.75, up));
    const double halo = sunHalo(dir, kSunDir, 10.0);
    sky += Vec3{1.3, 0.55, 0.16} * halo + Vec3{3.5, 1.7, 0.5} * sunHalo(dir, kSunDir, 350.0);

    // Broken cloud deck lit from below by the low sun: glowing bellies and bright
    // rims near the sun, dark violet undersides away from it.
    const double cloud = cloudLayer(dir, 1.0, 1.6, 0.55, 3.7);
    if (cloud > 0.0) {
        const double lit = sunHalo(dir, kSunDir, 5.0);
        const Vec3 belly = mix(Vec3{0.08, 0.045, 0.075}, Vec3{1.2, 0.45, 0.15}, lit);
        // Thin cloud edges catch the light: a silver (here golden) lining.
        const double edge = 4.0 * cloud * (1.0 - cloud);
        const Vec3 rim = Vec3{2.0, 0.9, 0.3} * (sunHalo(dir, kSunDir, 3.0) * edge);
        sky = mix(sky, belly, cloud) + rim * 0.4;
    }
    // The sun sits in a clear gap low in the sky and is partly veiled by haze.
    sky += sunDisc(dir, kSunDir, 0.012, Vec3{60.0, 34.0, 12.0}) * (1.0 - 0.8 * cloud);

    // Two far headlands, the nearer one darker and sharper (they never rise above 0.1).
    if (dir.y > 0.1) return sky;
    const double bearing = std::atan2(dir.x, -dir.z);
    const double far = ridgeElevation(dir, 0.004, 0.02, 3.0, 11.0) * smoothstep(-0.15, -0.7, bearing);
    const double nearRidge = ridgeElevation(dir, 0.012, 0.03, 2.2, 29.0) * smoothstep(-0.55, -1.0, bearing);
    const double rightRidge = ridgeElevation(dir, 0.006, 0.018, 3.5, 41.0) * smoothstep(0.45, 0.8, bearing);
    if (dir.y < nearRidge) return mix(Vec3{0.05, 0.03, 0.05}, horizon, 0.25);
    if (dir.y < far || dir.y < rightRidge) return mix(Vec3{0.16, 0.08, 0.10}, horizon, 0.5);
    return sky;
}

// Height of the swell and its slope, summed from a few long waves and finer
// noise ripples that fade with distance so the far sea does not shimmer.
void seaTexture(SurfacePoint& sp, const Vec3& eye) {
    const double x = sp.position.x, z = sp.position.z;
    const double dist = length(sp.position - eye);
    struct Wave {
        double kx, kz, amplitude, phase;
    };
    static constexpr Wave kWaves[] = {
        {0.21, 0.55, 0.060, 0.3}, {-0.35, 0.42, 0.045, 1.7}, {0.62, 0.95, 0.020, 4.1},
        {-0.95, 1.4, 0.012, 2.2}, {1.7, 2.1, 0.006, 0.9},    {-2.4, 3.1, 0.004, 5.3},
    };
    double dx = 0.0, dz = 0.0;
    for (const Wave& w : kWaves) {
        const double k = std::hypot(w.kx, w.kz);
        const double fade = 1.0 / (1.0 + dist * k * 0.02);
        const double c = std::cos(w.kx * x + w.kz * z + w.phase) * w.amplitude * fade;
        dx += w.kx * c;
        dz += w.kz * c;
    }
    const double detail = 1.0 / (1.0 + dist * 0.05);
    if (detail > 0.05) {
        constexpr double e = 0.05;
        const double n0 = fbm(x * 1.3, z * 2.6, 3);
        dx += (fbm((x + e) * 1.3, z * 2.6, 3) - n0) / e * 0.05 * detail;
        dz += (fbm(x * 1.3, (z + e) * 2.6, 3) - n0) / e * 0.05 * detail;
    }
    sp.normal = normalize(Vec3{-dx, 1.0, -dz});
}

void rockTexture(SurfacePoint& sp) {
    const Vec3 p = sp.position;
    // Fine grain on top of the displaced shape.
    const Vec3 q = p * 6.0;
    const double n = fbm(q, 3);
    constexpr double e = 0.02;
    const Vec3 grad{fbm(q + Vec3{e, 0, 0}, 3) - n, fbm(q + Vec3{0, e, 0}, 3) - n, fbm(q + Vec3{0, 0, e}, 3) - n};
    sp.normal = normalize(sp.normal - grad * (1.0 / e) * 0.12);
    sp.albedo = mix(Vec3{0.07, 0.055, 0.05}, Vec3{0.20, 0.15, 0.11}, clamp01(0.5 + n * 1.4));
    // The tide line: darker, wet and glossy near the water.
    const double wet = 1.0 - smoothstep(0.15, 0.6, p.y);
    sp.albedo = sp.albedo * (1.0 - 0.55 * wet);
    sp.reflectance = 0.06 * wet;
    sp.specular = 0.05 + 0.3 * wet;
    // Lichen crust on the tops.
    const double lichen = smoothstep(0.55, 0.85, sp.normal.y) * smoothstep(0.0, 0.5, fbm(p * 1.5, 3));
    sp.albedo = mix(sp.albedo, Vec3{0.30, 0.26, 0.12}, lichen * (1.0 - wet));
}

void towerTexture(SurfacePoint& sp) {
    // Red and white bands, slightly weathered.
    const double band = std::fmod(std::max(0.0, sp.position.y - 3.0), 2.4);
    const bool red = band > 1.2;
    const double grime = 0.85 + 0.15 * fbm(sp.position * 5.0, 3);
    sp.albedo = (red ? Vec3{0.45, 0.07, 0.05} : Vec3{0.78, 0.74, 0.66}) * grime;
}

}  // namespace

Scene buildAmberTide() {
    Scene scene;
    World& w = scene.world;
    scene.eye = {0.0, 1.7, 0.0};
    scene.target = {-1.5, 2.9, -20.0};
    scene.fovDegrees = 48.0;
    scene.grade.exposure = 0.8;
    scene.grade.saturation = 1.08;
    scene.grade.vignette = 0.35;
    scene.grade.shadowTint = {0.012, 0.004, 0.018};

    const Vec3 eye = scene.eye;
    Material sea;
    sea.albedo = {0.012, 0.018, 0.022};
    sea.reflectance = 0.02;
    sea.specular = 2.5;
    sea.shininess = 90.0;
    sea.texture = [eye](SurfacePoint& sp) { seaTexture(sp, eye); };
    w.add(std::make_unique<Plane>(Vec3{0, 0, 0}, Vec3{0, 1, 0}, w.material(sea)));

    Material rock;
    rock.texture = rockTexture;
    rock.shininess = 30.0;
    const Material* rockMat = w.material(rock);

    // Islet with the lighthouse, far out at the left third.
    auto islet = std::make_unique<Group>();
    const Vec3 base{-30.0, 0.0, -95.0};
    islet->add(makeBoulder(base + Vec3{0, 0.0, 0}, Vec3{9.0, 3.2, 6.0}, 0.25, rockMat));
    islet->add(makeBoulder(base + Vec3{6.5, -0.3, 2.0}, Vec3{5.0, 2.0, 4.0}, 0.3, rockMat));
    islet->add(makeBoulder(base + Vec3{-7.0, -0.4, 1.5}, Vec3{4.5, 1.6, 3.5}, 0.3, rockMat));
    islet->add(makeBoulder(base + Vec3{10.5, -0.2, 4.5}, Vec3{1.6, 1.0, 1.4}, 0.3, rockMat));

    Material tower;
    tower.texture = towerTexture;
    tower.specular = 0.15;
    Material iron;
    iron.albedo = {0.05, 0.05, 0.05};
    iron.specular = 0.6;
    iron.shininess = 60.0;
    Material lamp;
    lamp.albedo = {0, 0, 0};
    lamp.emission = {9.0, 6.0, 2.6};
    lamp.castsShadow = false;
    const Vec3 foot = base + Vec3{0.5, 2.6, 0.0};
    islet->add(std::make_unique<Frustum>(foot, foot + Vec3{0, 12.0, 0}, 1.55, 1.05, w.material(tower)));
    islet->add(
        std::make_unique<Frustum>(foot + Vec3{0, 12.0, 0}, foot + Vec3{0, 12.35, 0}, 1.7, 1.7, w.material(iron)));
    islet->add(
        std::make_unique<Frustum>(foot + Vec3{0, 12.35, 0}, foot + Vec3{0, 13.8, 0}, 0.8, 0.8, w.material(lamp)));
    islet->add(
        std::make_unique<Frustum>(foot + Vec3{0, 13.8, 0}, foot + Vec3{0, 14.9, 0}, 1.05, 0.05, w.material(iron)));
    islet->add(std::make_unique<Sphere>(foot + Vec3{0, 15.0, 0}, 0.15, w.material(iron)));
    // A keeper's house at the tower's foot.
    Material walls;
    walls.albedo = {0.62, 0.56, 0.48};
    walls.texture = [](SurfacePoint& sp) { sp.albedo = sp.albedo * (0.85 + 0.15 * fbm(sp.position * 3.0, 3)); };
    Material roof;
    roof.albedo = {0.20, 0.07, 0.05};
    const Vec3 house = base + Vec3{4.2, 3.0, 0.5};
    islet->add(std::make_unique<Box>(house, Vec3{2.2, 1.2, 1.5}, w.material(walls)));
    const Frame roofFrame = Frame{{1, 0, 0}, normalize(Vec3{0, 1, 1}), normalize(Vec3{0, -1, 1})};
    islet->add(std::make_unique<Box>(house + Vec3{0, 1.2, 0}, Vec3{2.35, 1.15, 1.15}, roofFrame, w.material(roof)));
    islet->seal();
    w.add(std::move(islet));
    w.lamps.push_back(LampLight{foot + Vec3{0, 13.1, 0}, {60.0, 38.0, 14.0}, 0.9, 0.004});

    // Wet boulders close by on the right, breaking the foreground.
    auto shore = std::make_unique<Group>();
    struct Boulder {
        Vec3 centre, radii;
    };
    static constexpr Boulder kShore[] = {
        {{5.6, -0.2, -11.5}, {2.0, 0.95, 1.7}}, {{7.5, -0.1, -10.2}, {1.4, 0.8, 1.2}},
        {{9.0, 0.0, -12.6}, {1.7, 1.35, 1.4}},  {{3.6, -0.15, -9.4}, {0.8, 0.4, 0.7}},
        {{4.3, -0.3, -13.6}, {1.3, 0.7, 1.0}},  {{6.6, 0.3, -12.4}, {1.0, 0.9, 0.9}},
        {{10.8, -0.3, -10.0}, {1.5, 0.8, 1.6}}, {{2.5, -0.2, -11.8}, {0.6, 0.28, 0.5}},
    };
    for (const Boulder& b : kShore) shore->add(makeBoulder(b.centre, b.radii, 0.3, rockMat));
    shore->seal();
    w.add(std::move(shore));
    // A weathered sea stack out to the right, built up from uneven blocks.
    auto stack = std::make_unique<Group>();
    static constexpr Boulder kStack[] = {
        {{17.0, 0.0, -52.0}, {3.6, 4.5, 3.0}},  {{16.2, 3.5, -52.4}, {2.2, 4.4, 2.3}},
        {{18.2, 2.0, -52.8}, {2.0, 4.0, 2.0}},  {{20.6, 0.0, -53.5}, {1.8, 2.2, 1.7}},
        {{14.0, -0.2, -50.8}, {1.5, 1.0, 1.3}},
    };
    for (const Boulder& b : kStack) stack->add(makeBoulder(b.centre, b.radii, 0.35, rockMat));
    stack->seal();
    w.add(std::move(stack));

    w.suns.push_back(SunLight{kSunDir, kSunColour, 40.0, {}});
    w.sky = skyColour;
    w.ambient = [](const Vec3& n) { return mix(Vec3{0.10, 0.055, 0.035}, Vec3{0.16, 0.13, 0.20}, 0.5 + 0.5 * n.y); };
    w.fog.density = 0.0022;
    w.fog.colour = [](const Vec3& dir) {
        return horizonColour(dir) * 0.85 + Vec3{1.2, 0.5, 0.15} * sunHalo(dir, kSunDir, 10.0);
    };
    w.occlusionReach = 0.6;
    w.maxDepth = 3;
    return scene;
}
