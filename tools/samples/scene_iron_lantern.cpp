// Night in an old street: an iron lantern with a candle burns on a stone pillar
// before a wall, throwing the shadows of its frame across wet cobbles; a cold moon
// and a few stars above the rooftops.
#include "noise.h"
#include "scenes.h"
#include "sky.h"

#include <cmath>

namespace {

const Vec3 kMoonDir = normalize(Vec3{0.45, 0.55, -0.7});
const double kLanternBottom = 1.72;  // the lantern's base plate, hanging from a wall bracket
const Vec3 kFlame{0.0, kLanternBottom + 0.37, 0.0};

Vec3 nightSky(const Vec3& d) {
    const Vec3 dir = d.y < 0.0 ? normalize(Vec3{d.x, 0.0, d.z}) : d;
    Vec3 sky = skyGradient(dir, Vec3{0.004, 0.007, 0.022}, Vec3{0.025, 0.03, 0.055}, 0.5);
    sky += Vec3{0.05, 0.06, 0.08} * sunHalo(dir, kMoonDir, 30.0);
    sky += sunDisc(dir, kMoonDir, 0.02, Vec3{2.2, 2.3, 2.5});
    sky += Vec3{0.9, 0.9, 1.0} * (0.2 * starField(dir, 70.0, 0.0018));
    const double cloud = cloudLayer(dir, 1.0, 0.8, 0.35, 9.0);
    sky = mix(sky, Vec3{0.018, 0.02, 0.03} + Vec3{0.05, 0.055, 0.06} * sunHalo(dir, kMoonDir, 8.0), cloud * 0.85);
    // Rooftops and a chimney or two across the way.
    const double roofs = ridgeElevation(dir, 0.16, 0.04, 1.6, 3.0);
    const double stepped = std::floor(roofs * 40.0) / 40.0;
    if (dir.y < stepped) return Vec3{0.006, 0.007, 0.012};
    return sky;
}

void cobbleTexture(SurfacePoint& sp) {
    const Vec3 p = sp.position;
    const CellSample cell = cellNoise(p.x * 4.2, p.z * 4.2, 0.7);
    const double gap = cell.second - cell.nearest;  // 0 on the joint between stones
    const double joint = 1.0 - smoothstep(0.02, 0.12, gap);
    const double grain = fbm(p.x * 9.0, p.z * 9.0, 3);
    Vec3 stone = mix(Vec3{0.16, 0.15, 0.14}, Vec3{0.30, 0.27, 0.24}, cell.cellId) * (0.85 + 0.25 * grain);
    sp.albedo = mix(stone, Vec3{0.04, 0.035, 0.03}, joint);
    // Each cobble bulges: tilt the normal away from the stone's middle.
    const double bulge = smoothstep(0.0, 0.25, gap);
    constexpr double e = 0.01;
    const double gx = (cellNoise((p.x + e) * 4.2, p.z * 4.2, 0.7).nearest - cell.nearest) / e;
    const double gz = (cellNoise(p.x * 4.2, (p.z + e) * 4.2, 0.7).nearest - cell.nearest) / e;
    sp.normal = normalize(Vec3{-gx * 0.25 * (1.0 - bulge * 0.5), 1.0, -gz * 0.25 * (1.0 - bulge * 0.5)});
    // Rain puddles lie in the low places and mirror the lantern.
    const double puddle = smoothstep(0.0, 0.2, fbm(p.x * 0.5 + 7.0, p.z * 0.5 + 1.0, 3));
    sp.reflectance = 0.03 + 0.5 * puddle;
    sp.specular = 0.5 + 1.5 * puddle;
    if (puddle > 0.0) {
        sp.normal = normalize(mix(sp.normal, Vec3{0, 1, 0}, puddle));
        sp.albedo = sp.albedo * (1.0 - 0.7 * puddle);
    }
}

void wallTexture(SurfacePoint& sp) {
    // Coursed stone blocks with recessed mortar joints; alternate courses are offset
    // by half a block. Block edges are worn round, so their normals tilt towards
    // the joint and catch the light.
    constexpr double kBlockWidth = 0.62, kCourseHeight = 0.32;
    const Vec3 p = sp.position;
    const bool facesX = std::fabs(sp.normal.x) > 0.5;
    const double course = std::floor(p.y / kCourseHeight);
    const double u = (facesX ? p.z : p.x) / kBlockWidth + (static_cast<int64_t>(course) % 2 != 0 ? 0.5 : 0.0);
    const double block = std::floor(u);
    const double fx = u - block, fy = p.y / kCourseHeight - course;
    const double dx = std::min(fx, 1.0 - fx) * kBlockWidth, dy = std::min(fy, 1.0 - fy) * kCourseHeight;
    const double edge = std::min(dx, dy) + 0.01 * fbm(p * 20.0, 2);
    const double mortar = 1.0 - smoothstep(0.006, 0.016, edge);
    const double bevel = (1.0 - smoothstep(0.012, 0.05, edge)) * (1.0 - mortar);

    const double id = hash01(static_cast<int32_t>(block), static_cast<int32_t>(course), 3);
    const double grain = fbm(p * 7.0, 3);
    const Vec3 stone = mix(Vec3{0.20, 0.17, 0.14}, Vec3{0.36, 0.31, 0.25}, id) * (0.78 + 0.35 * grain);
    sp.albedo = mix(stone, Vec3{0.07, 0.065, 0.06}, mortar);

    Vec3 tilt;
    if (dx < dy) {
        const Vec3 along = facesX ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
        tilt = along * (fx > 0.5 ? 1.0 : -1.0);
    } else {
        tilt = Vec3{0, fy > 0.5 ? 1.0 : -1.0, 0};
    }
    const Vec3 rough{fbm(p * 11.0 + Vec3{3, 0, 0}, 2), fbm(p * 11.0 + Vec3{0, 5, 0}, 2), 0.0};
    sp.normal = normalize(sp.normal + tilt * (bevel * 0.6) + rough * 0.15);
}

void ironTexture(SurfacePoint& sp) {
    const double rust = smoothstep(0.1, 0.6, fbm(sp.position * 14.0, 3));
    sp.albedo = mix(Vec3{0.035, 0.035, 0.04}, Vec3{0.16, 0.07, 0.03}, rust);
    sp.specular = 0.7 * (1.0 - rust);
}

// The lantern: a square iron cage with glass panes on a base plate, a round roof
// with a finial and a ring, and a candle inside; hung from an iron wall bracket.
std::unique_ptr<Group> lantern(World& w) {
    Material iron;
    iron.texture = ironTexture;
    iron.shininess = 45.0;
    iron.metallic = true;
    iron.reflectance = 0.08;
    const Material* ironMat = w.material(iron);
    Material pane;
    pane.transmission = 1.0;
    pane.ior = 1.5;
    pane.absorption = {0.3, 0.3, 0.25};
    pane.specular = 2.0;
    pane.shininess = 400.0;
    pane.castsShadow = false;
    const Material* paneMat = w.material(pane);
    Material wax;
    wax.albedo = {0.85, 0.78, 0.62};
    wax.emission = {0.5, 0.28, 0.08};  // light glowing through the wax near the flame
    wax.castsShadow = false;           // its shadow would hide right under the cup anyway
    wax.texture = [](SurfacePoint& sp) {
        sp.emission = sp.emission * smoothstep(kFlame.y - 0.22, kFlame.y - 0.07, sp.position.y);
    };
    Material flame;
    flame.emission = {14.0, 7.5, 2.2};
    flame.albedo = {0, 0, 0};
    flame.castsShadow = false;
    flame.texture = [](SurfacePoint& sp) {
        // Hotter and whiter at the flame's core, redder at its tip.
        const double up = clamp01((sp.position.y - (kFlame.y - 0.05)) / 0.12);
        sp.emission = mix(Vec3{22.0, 14.0, 5.0}, Vec3{9.0, 3.2, 0.6}, up);
    };

    // Parts are grouped so that a shadow ray to the flame only visits the few
    // pieces it passes near.
    const double half = 0.17, bottom = kLanternBottom, top = kLanternBottom + 0.58;
    const double midY = (bottom + top) / 2, halfH = (top - bottom) / 2;
    // The cage is turned 45 degrees to the wall: a corner faces the viewer, and the
    // corner posts throw their shadows along the wall or straight behind the lantern
    // instead of as two broad bars either side of it.
    const double c45 = std::sqrt(0.5);
    const Frame turned{{c45, 0, c45}, {0, 1, 0}, {-c45, 0, c45}};
    auto at = [&](double x, double y, double z) { return turned.toWorld(Vec3{x, y, z}); };
    auto cage = std::make_unique<Group>();
    // Base frame: four rails round a glass floor, so light also falls below.
    for (const double s : {-1.0, 1.0}) {
        for (const double y : {bottom - 0.02, top + 0.02}) {
            cage->add(std::make_unique<Box>(at(0, y, s * half), Vec3{half + 0.03, 0.02, 0.02}, turned, ironMat));
            cage->add(std::make_unique<Box>(at(s * half, y, 0), Vec3{0.02, 0.02, half + 0.03}, turned, ironMat));
        }
    }
    for (const double sx : {-1.0, 1.0})
        for (const double sz : {-1.0, 1.0})
            cage->add(std::make_unique<Box>(at(sx * half, midY, sz * half), Vec3{0.01, halfH, 0.01}, turned, ironMat));
    // A slim bar down the middle of each face.
    for (const double s : {-1.0, 1.0}) {
        cage->add(std::make_unique<Box>(at(0, midY, s * half), Vec3{0.004, halfH, 0.004}, turned, ironMat));
        cage->add(std::make_unique<Box>(at(s * half, midY, 0), Vec3{0.004, halfH, 0.004}, turned, ironMat));
    }
    // Glass on all four sides and underneath.
    for (const double s : {-1.0, 1.0}) {
        cage->add(
            std::make_unique<Box>(at(0, midY, s * (half - 0.012)), Vec3{half - 0.01, halfH, 0.003}, turned, paneMat));
        cage->add(
            std::make_unique<Box>(at(s * (half - 0.012), midY, 0), Vec3{0.003, halfH, half - 0.01}, turned, paneMat));
    }
    cage->add(std::make_unique<Box>(at(0, bottom - 0.005, 0), Vec3{half - 0.01, 0.003, half - 0.01}, turned, paneMat));
    cage->seal();

    auto roof = std::make_unique<Group>();
    roof->add(std::make_unique<Frustum>(Vec3{0, top + 0.04, 0}, Vec3{0, top + 0.24, 0}, half + 0.09, 0.03, ironMat));
    roof->add(std::make_unique<Sphere>(Vec3{0, top + 0.27, 0}, 0.035, ironMat));
    roof->add(std::make_unique<Frustum>(Vec3{0, top + 0.30, 0}, Vec3{0, top + 0.36, 0}, 0.012, 0.012, ironMat));
    // Ring handle: an arch of short bars over the finial.
    const Vec3 ringCentre{0, top + 0.33, 0};
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * 3.14159 / 12.0, a1 = (i + 1) * 3.14159 / 12.0;
        const Vec3 p0 = ringCentre + Vec3{std::cos(a0) * 0.07, std::sin(a0) * 0.07, 0};
        const Vec3 p1 = ringCentre + Vec3{std::cos(a1) * 0.07, std::sin(a1) * 0.07, 0};
        roof->add(std::make_unique<Frustum>(p0, p1, 0.008, 0.008, ironMat));
    }
    roof->seal();

    // Candle in a small iron cup standing on the glass floor, and its flame.
    auto candle = std::make_unique<Group>();
    candle->add(std::make_unique<Frustum>(Vec3{0, bottom, 0}, Vec3{0, bottom + 0.04, 0}, 0.05, 0.065, ironMat));
    candle->add(std::make_unique<Frustum>(Vec3{0, bottom + 0.01, 0}, Vec3{0, kFlame.y - 0.08, 0}, 0.045, 0.043,
                                          w.material(wax)));
    candle->add(std::make_unique<Ellipsoid>(kFlame, Vec3{0.018, 0.06, 0.018}, w.material(flame)));
    candle->seal();

    // Bracket: an arm out of the wall with a hook for the ring, a curved brace below
    // it and a plate fixed to the stones.
    auto bracket = std::make_unique<Group>();
    const double armY = top + 0.48;
    bracket->add(std::make_unique<Box>(Vec3{0, armY, -0.4}, Vec3{0.018, 0.018, 0.42}, ironMat));
    bracket->add(std::make_unique<Frustum>(Vec3{0, armY, 0}, Vec3{0, top + 0.38, 0}, 0.007, 0.007, ironMat));
    for (int i = 0; i < 10; ++i) {
        const double a0 = i * 1.5708 / 10.0, a1 = (i + 1) * 1.5708 / 10.0;
        const Vec3 corner{0, armY - 0.45, -0.8};
        const Vec3 p0 = corner + Vec3{0, std::sin(a0) * 0.45, std::cos(a0) * 0.45 * 0.9};
        const Vec3 p1 = corner + Vec3{0, std::sin(a1) * 0.45, std::cos(a1) * 0.45 * 0.9};
        bracket->add(std::make_unique<Frustum>(p0, p1, 0.011, 0.011, ironMat));
    }
    bracket->add(std::make_unique<Box>(Vec3{0, armY - 0.2, -0.77}, Vec3{0.06, 0.28, 0.02}, ironMat));
    bracket->seal();

    auto g = std::make_unique<Group>();
    g->add(std::move(cage));
    g->add(std::move(roof));
    g->add(std::move(candle));
    g->add(std::move(bracket));
    g->seal();
    return g;
}

}  // namespace

Scene buildIronLantern() {
    Scene scene;
    World& w = scene.world;
    scene.eye = {-1.25, 1.2, 3.9};
    scene.target = {0.3, 1.32, 0.0};
    scene.fovDegrees = 46.0;
    scene.grade.exposure = 1.25;
    scene.grade.vignette = 0.5;
    scene.grade.shadowTint = {0.0, 0.006, 0.016};

    Material cobbles;
    cobbles.texture = cobbleTexture;
    cobbles.shininess = 120.0;
    w.add(std::make_unique<Plane>(Vec3{0, 0, 0}, Vec3{0, 1, 0}, w.material(cobbles)));
    Material stone;
    stone.texture = wallTexture;
    stone.shininess = 20.0;
    stone.specular = 0.05;
    const Material* stoneMat = w.material(stone);
    // The wall behind, with a stone plinth along its foot.
    w.add(std::make_unique<Box>(Vec3{0.0, 1.55, -1.0}, Vec3{7.0, 1.55, 0.25}, stoneMat));
    w.add(std::make_unique<Box>(Vec3{0.0, 0.2, -0.7}, Vec3{7.0, 0.2, 0.06}, stoneMat));
    // An old door further along the wall.
    Material wood;
    wood.texture = [](SurfacePoint& sp) {
        const double planks = std::fabs(std::sin(sp.position.x * 3.14159 / 0.16));
        const double grain = fbm(Vec3{sp.position.x * 30.0, sp.position.y * 2.0, 0.0}, 3);
        sp.albedo = mix(Vec3{0.05, 0.03, 0.02}, Vec3{0.20, 0.11, 0.05}, clamp01(0.6 + grain)) * (0.6 + 0.4 * planks);
    };
    w.add(std::make_unique<Box>(Vec3{1.7, 1.15, -0.73}, Vec3{0.5, 1.15, 0.03}, w.material(wood)));
    w.add(lantern(w));

    w.lamps.push_back(LampLight{kFlame, {1.6, 0.85, 0.3}, 0.04, 0.006});
    w.suns.push_back(SunLight{kMoonDir, {0.06, 0.075, 0.11}, 25.0, {}});
    w.sky = nightSky;
    w.ambient = [](const Vec3& n) {
        return mix(Vec3{0.004, 0.004, 0.006}, Vec3{0.012, 0.016, 0.028}, 0.5 + 0.5 * n.y);
    };
    w.fog.density = 0.02;
    w.fog.colour = [](const Vec3&) { return Vec3{0.012, 0.014, 0.024}; };
    w.occlusionReach = 0.25;
    w.maxDepth = 5;
    return scene;
}
