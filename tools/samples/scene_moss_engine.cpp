// An old engine left in a forest clearing: meshing bronze gears on a stone wall,
// pipes, a hand wheel and a gauge, all grown over with moss, in green dappled light.
#include "noise.h"
#include "rugged_shape.h"
#include "scenes.h"
#include "sky.h"

#include <cmath>

namespace {

const Vec3 kSunDir = normalize(Vec3{-0.45, 0.75, 0.5});
const Vec3 kSunColour{2.6, 2.45, 1.9};
const Vec3 kHaze{0.30, 0.38, 0.28};

// Light through leaves: bright patches where the canopy opens, projected along the
// sun so the pattern lies on every surface consistently.
double canopyLight(const Vec3& p) {
    const Frame f = Frame::fromAxis(kSunDir);
    const Vec3 q = f.toLocal(p);
    const double holes = fbm(q.x * 0.9 + 3.0, q.y * 0.9 - 1.0, 3);
    return 0.12 + 0.88 * smoothstep(-0.05, 0.2, holes);
}

// A mossy coat on surfaces that face up, thickest where the noise says so.
double mossCover(const SurfacePoint& sp, double bias) {
    const double patches = fbm(sp.position * 2.2, 3);
    return smoothstep(0.15, 0.55, sp.normal.y + patches * 0.8 + bias);
}

void applyMoss(SurfacePoint& sp, double cover) {
    if (cover <= 0.0) return;
    const double tone = clamp01(0.5 + gradientNoise(sp.position * 9.0) * 1.2);
    const Vec3 moss = mix(Vec3{0.04, 0.08, 0.02}, Vec3{0.15, 0.25, 0.05}, tone);
    sp.albedo = mix(sp.albedo, moss, cover);
    sp.reflectance *= 1.0 - cover;
    sp.specular *= 1.0 - cover;
    // Moss is a soft, fuzzy surface: jitter its normal.
    const Vec3 fuzz{gradientNoise(sp.position * 30.0), gradientNoise(sp.position * 30.0 + Vec3{7, 3, 1}),
                    gradientNoise(sp.position * 30.0 + Vec3{2, 9, 4})};
    sp.normal = normalize(sp.normal + fuzz * (0.35 * cover));
}

void bronzeTexture(SurfacePoint& sp) {
    // Old bronze: dark brown metal with green-blue verdigris and rust streaks.
    const double verdigris = smoothstep(0.0, 0.6, fbm(sp.position * 3.5, 3));
    const double streaks = fbm(Vec3{sp.position.x * 10.0, sp.position.y * 1.5, sp.position.z * 10.0}, 3);
    sp.albedo = mix(Vec3{0.22, 0.12, 0.05}, Vec3{0.16, 0.30, 0.25}, verdigris * 0.85) * (0.75 + 0.3 * streaks);
    sp.reflectance = 0.2 * (1.0 - verdigris);
    sp.specular = 0.7 * (1.0 - verdigris);
    // Moss on the tops, and in damp patches lower down on every face.
    const double damp = smoothstep(0.05, 0.4, fbm(sp.position * 1.7 + Vec3{4, 0, 0}, 3) - sp.position.y * 0.06);
    applyMoss(sp, std::max(mossCover(sp, -0.15), damp));
}

void ironTexture(SurfacePoint& sp) {
    const double rust = smoothstep(-0.2, 0.4, fbm(sp.position * 5.0, 4));
    sp.albedo = mix(Vec3{0.06, 0.06, 0.065}, Vec3{0.30, 0.12, 0.04}, rust);
    sp.reflectance = 0.15 * (1.0 - rust);
    sp.specular = 0.6 * (1.0 - rust);
    applyMoss(sp, mossCover(sp, -0.2));
}

void stoneTexture(SurfacePoint& sp) {
    // Big dressed blocks, weathered and stained by rain running down from the top,
    // with moss on ledges, in the joints and climbing from the ground.
    const Vec3 p = sp.position;
    const double course = std::floor(p.y / 0.55);
    const double u = p.x / 0.9 + (static_cast<int64_t>(course) % 2 != 0 ? 0.5 : 0.0);
    const double fx = u - std::floor(u), fy = p.y / 0.55 - course;
    const double edge = std::min(std::min(fx, 1.0 - fx) * 0.9, std::min(fy, 1.0 - fy) * 0.55);
    const double joint = 1.0 - smoothstep(0.008, 0.03, edge);
    const double id = hash01(static_cast<int32_t>(std::floor(u)), static_cast<int32_t>(course), 9);
    const double grain = fbm(p * 5.0, 3);
    const double stains = fbm(Vec3{p.x * 6.0, p.y * 0.6, p.z * 6.0}, 3);
    sp.albedo = mix(Vec3{0.22, 0.22, 0.19}, Vec3{0.36, 0.34, 0.29}, id) * (0.75 + 0.3 * grain) * (0.8 + 0.25 * stains);
    sp.albedo = mix(sp.albedo, Vec3{0.05, 0.05, 0.04}, joint);
    sp.normal = normalize(sp.normal + Vec3{grain * 0.15, (fy < 0.5 ? -0.3 : 0.3) * joint, 0.0});
    const double climb = smoothstep(1.4, 0.0, p.y) * 0.7 + joint * 0.35;
    const double patches = smoothstep(0.1, 0.5, fbm(p * 1.3 + Vec3{0, 0, 5}, 3));
    applyMoss(sp, clamp01(mossCover(sp, -0.45) + climb * smoothstep(-0.2, 0.4, fbm(p * 3.0, 3)) + patches * 0.55));
}

void floorTexture(SurfacePoint& sp) {
    const Vec3 p = sp.position;
    const double earth = fbm(p.x * 0.6, p.z * 0.6, 4);
    sp.albedo = mix(Vec3{0.08, 0.06, 0.035}, Vec3{0.16, 0.11, 0.07}, clamp01(0.5 + earth));
    // Fallen leaves and twigs: small dark and russet flecks.
    const double litter = gradientNoise(p.x * 6.0, p.z * 6.0);
    sp.albedo = mix(sp.albedo, Vec3{0.22, 0.12, 0.05}, smoothstep(0.3, 0.6, litter) * 0.6);
    applyMoss(sp, smoothstep(-0.15, 0.25, fbm(p.x * 0.8 + 9.0, p.z * 0.8, 4)));
}

Vec3 forestBackdrop(const Vec3& d) {
    const Vec3 dir = d.y < -0.2 ? normalize(Vec3{d.x, -0.2, d.z}) : d;
    // Green gloom low down, bright sky through the canopy high up.
    Vec3 colour = mix(kHaze * 0.9, Vec3{0.62, 0.74, 0.58}, smoothstep(0.0, 0.6, dir.y));
    // Two layers of tree trunks fading into the haze, the nearer layer darker.
    const double bearing = std::atan2(dir.x, -dir.z);
    for (int layer = 0; layer < 2; ++layer) {
        const double density = layer == 0 ? 9.0 : 16.0;
        const double cell = bearing * density;
        const auto id = static_cast<int32_t>(std::floor(cell));
        const double width = 0.12 + 0.2 * hash01(id, layer, 5);
        const double offset = cell - id - 0.5 - (hash01(id, layer, 7) - 0.5) * 0.5;
        if (hash01(id, layer, 3) > 0.35 && std::fabs(offset) < width * 0.5) {
            const Vec3 trunk = layer == 0 ? Vec3{0.10, 0.10, 0.07} : Vec3{0.18, 0.21, 0.15};
            colour = mix(trunk, colour, layer == 0 ? 0.25 : 0.5);
            break;
        }
    }
    // The canopy overhead: dark leaf masses against the bright sky, seen only high up.
    if (dir.y > 0.2) {
        const double t = 1.0 / (dir.y + 0.05);
        const double leaves = fbm(dir.x * t * 5.0, dir.z * t * 5.0 + 4.0, 5) + smoothstep(0.2, 0.5, dir.y) * 0.5 - 0.05;
        const double cover = smoothstep(-0.1, 0.2, leaves) * smoothstep(0.2, 0.34, dir.y);
        colour = mix(colour * 1.3, Vec3{0.035, 0.05, 0.03}, cover);
    }
    return colour;
}

struct GearLayout {
    Vec3 centre;
    double radius;
    int teeth;
    double phase;  // rotation, so neighbouring teeth interlock
    double thickness;
};

// A spur gear: toothed rim, five spokes, a hub with bolts and an axle into the wall.
std::unique_ptr<Group> gear(const GearLayout& g, const Material* body, const Material* axle) {
    auto group = std::make_unique<Group>();
    const Vec3 axis{0, 0, 1};
    const double half = g.thickness * 0.5;
    const Vec3 back = g.centre - axis * half, front = g.centre + axis * half;
    const double toothDepth = 0.12 + g.radius * 0.06;
    group->add(std::make_unique<Tube>(back, front, g.radius * 0.74, g.radius, body));
    const double pitch = 6.283185307 / g.teeth;
    for (int i = 0; i < g.teeth; ++i) {
        const double a = g.phase + i * pitch;
        const Vec3 radial{std::cos(a), std::sin(a), 0.0};
        const Frame f{radial, Vec3{-std::sin(a), std::cos(a), 0.0}, axis};
        const double width = g.radius * pitch * 0.26;
        group->add(std::make_unique<Box>(g.centre + radial * (g.radius + toothDepth * 0.5 - 0.02),
                                         Vec3{toothDepth * 0.5, width, half * 0.96}, f, body));
    }
    for (int i = 0; i < 5; ++i) {
        const double a = g.phase * 0.5 + i * 6.283185307 / 5.0;
        const Vec3 radial{std::cos(a), std::sin(a), 0.0};
        const Frame f{radial, Vec3{-std::sin(a), std::cos(a), 0.0}, axis};
        const double reach = g.radius * 0.78;
        group->add(std::make_unique<Box>(g.centre + radial * (reach * 0.5),
                                         Vec3{reach * 0.5, g.radius * 0.06, half * 0.7}, f, body));
    }
    group->add(
        std::make_unique<Frustum>(back - axis * 0.05, front + axis * 0.06, g.radius * 0.2, g.radius * 0.2, body));
    for (int i = 0; i < 6; ++i) {
        const double a = i * 1.0472 + 0.3;
        group->add(std::make_unique<Sphere>(front + axis * 0.06 + Vec3{std::cos(a), std::sin(a), 0} * (g.radius * 0.14),
                                            0.022, axle));
    }
    group->add(std::make_unique<Frustum>(Vec3{g.centre.x, g.centre.y, 0.0}, front + axis * 0.12, 0.07, 0.07, axle));
    group->seal();
    return group;
}

}  // namespace

Scene buildMossEngine() {
    Scene scene;
    World& w = scene.world;
    scene.eye = {0.9, 1.55, 6.4};
    scene.target = {0.1, 1.75, 0.0};
    scene.fovDegrees = 48.0;
    scene.grade.exposure = 0.95;
    scene.grade.saturation = 1.05;
    scene.grade.vignette = 0.42;
    scene.grade.shadowTint = {0.0, 0.008, 0.004};

    Material bronze;
    bronze.texture = bronzeTexture;
    bronze.metallic = true;
    bronze.shininess = 35.0;
    Material iron;
    iron.texture = ironTexture;
    iron.metallic = true;
    iron.shininess = 40.0;
    Material stone;
    stone.texture = stoneTexture;
    stone.specular = 0.05;
    Material ground;
    ground.texture = floorTexture;
    const Material* bronzeMat = w.material(bronze);
    const Material* ironMat = w.material(iron);
    const Material* stoneMat = w.material(stone);

    w.add(std::make_unique<Plane>(Vec3{0, 0, 0}, Vec3{0, 1, 0}, w.material(ground)));
    // The engine's stone back wall, with a broken top course.
    w.add(std::make_unique<Box>(Vec3{0.0, 1.65, -0.45}, Vec3{4.2, 1.65, 0.45}, stoneMat));
    auto crown = std::make_unique<Group>();
    for (int i = 0; i < 8; ++i) {
        if (i == 2 || i == 6) continue;
        const double x = -3.75 + i * 1.07;
        const double h = 0.22 + 0.15 * hash01(i, 4);
        crown->add(std::make_unique<Box>(Vec3{x, 3.3 + h, -0.45}, Vec3{0.5, h, 0.47}, stoneMat));
    }
    crown->seal();
    w.add(std::move(crown));

    // Three gears in a train, each turned so its teeth sit in its neighbour's gaps.
    const GearLayout a{{-1.35, 2.05, 0.3}, 1.15, 18, 0.0, 0.22};
    const double abAngle = -0.42;
    const double ab = 1.15 + 0.72 + 0.13;
    const GearLayout b{
        {a.centre.x + ab * std::cos(abAngle), a.centre.y + ab * std::sin(abAngle), 0.3}, 0.72, 11, 0.17, 0.2};
    const double bcAngle = 0.85;
    const double bc = 0.72 + 0.48 + 0.12;
    const GearLayout c{
        {b.centre.x + bc * std::cos(bcAngle), b.centre.y + bc * std::sin(bcAngle), 0.3}, 0.48, 8, 0.3, 0.18};
    w.add(gear(a, bronzeMat, ironMat));
    w.add(gear(b, bronzeMat, ironMat));
    w.add(gear(c, ironMat, ironMat));

    // A pipe along the foot of the wall with flanges, rising into a valve.
    auto pipes = std::make_unique<Group>();
    pipes->add(std::make_unique<Frustum>(Vec3{-4.3, 0.55, 0.2}, Vec3{2.6, 0.55, 0.2}, 0.13, 0.13, ironMat));
    for (double x = -3.6; x < 2.6; x += 1.3)
        pipes->add(std::make_unique<Frustum>(Vec3{x, 0.55, 0.2}, Vec3{x + 0.08, 0.55, 0.2}, 0.19, 0.19, ironMat));
    pipes->add(std::make_unique<Sphere>(Vec3{2.6, 0.55, 0.2}, 0.17, ironMat));
    pipes->add(std::make_unique<Frustum>(Vec3{2.6, 0.55, 0.2}, Vec3{2.6, 2.4, 0.2}, 0.13, 0.13, ironMat));
    pipes->add(std::make_unique<Frustum>(Vec3{2.6, 1.45, 0.2}, Vec3{2.6, 1.55, 0.2}, 0.19, 0.19, ironMat));
    // Valve body and hand wheel.
    pipes->add(std::make_unique<Box>(Vec3{2.6, 2.0, 0.25}, Vec3{0.2, 0.16, 0.2}, ironMat));
    pipes->add(std::make_unique<Frustum>(Vec3{2.6, 2.0, 0.4}, Vec3{2.6, 2.0, 0.72}, 0.04, 0.04, ironMat));
    pipes->add(std::make_unique<Tube>(Vec3{2.6, 2.0, 0.68}, Vec3{2.6, 2.0, 0.74}, 0.26, 0.31, bronzeMat));
    for (int i = 0; i < 4; ++i) {
        const double ang = i * 0.785398 + 0.3;
        const Vec3 radial{std::cos(ang), std::sin(ang), 0.0};
        pipes->add(std::make_unique<Box>(Vec3{2.6, 2.0, 0.71}, Vec3{0.27, 0.018, 0.018},
                                         Frame{radial, Vec3{-radial.y, radial.x, 0}, Vec3{0, 0, 1}}, bronzeMat));
    }
    // Pressure gauge on the wall.
    Material dial;
    dial.texture = [](SurfacePoint& sp) {
        const Vec3 c{-3.2, 2.4, 0.16};
        const Vec3 d = sp.position - c;
        const double r = std::sqrt(d.x * d.x + d.y * d.y);
        const double angle = std::atan2(d.y, d.x);
        const double ticks = (r > 0.13 && r < 0.16 && std::fabs(std::sin(angle * 12.0)) < 0.2) ? 1.0 : 0.0;
        const Vec3 needleDir{std::cos(2.2), std::sin(2.2), 0.0};
        const double along = d.x * needleDir.x + d.y * needleDir.y;
        const double across = std::fabs(d.x * needleDir.y - d.y * needleDir.x);
        const double needle = (along > -0.02 && along < 0.14 && across < 0.007) ? 1.0 : 0.0;
        const double stain = fbm(sp.position * 12.0, 3);
        sp.albedo = Vec3{0.72, 0.66, 0.52} * (0.8 + 0.2 * stain) * (1.0 - 0.9 * std::max(ticks, needle));
        sp.specular = 0.4;
    };
    pipes->add(std::make_unique<Frustum>(Vec3{-3.2, 2.4, 0.0}, Vec3{-3.2, 2.4, 0.15}, 0.21, 0.2, bronzeMat));
    pipes->add(std::make_unique<Frustum>(Vec3{-3.2, 2.4, 0.15}, Vec3{-3.2, 2.4, 0.16}, 0.18, 0.18, w.material(dial)));
    pipes->add(std::make_unique<Frustum>(Vec3{-3.2, 2.4, 0.0}, Vec3{-3.2, 0.55, 0.2}, 0.05, 0.05, ironMat));
    pipes->seal();
    w.add(std::move(pipes));

    // Mossy boulders at the wall's foot and in the foreground.
    Material rock;
    rock.texture = [](SurfacePoint& sp) {
        sp.albedo = Vec3{0.17, 0.165, 0.15} * (0.7 + 0.4 * fbm(sp.position * 4.0, 3));
        applyMoss(sp, 0.85 * smoothstep(-0.2, 0.7, sp.normal.y + fbm(sp.position * 1.2, 3) * 0.5));
    };
    const Material* rockMat = w.material(rock);
    auto boulders = std::make_unique<Group>();
    boulders->add(makeBoulder({-2.9, 0.1, 1.3}, {0.75, 0.55, 0.6}, 0.3, rockMat));
    boulders->add(makeBoulder({-2.2, 0.0, 1.8}, {0.4, 0.3, 0.35}, 0.3, rockMat));
    boulders->add(makeBoulder({3.4, 0.0, 1.2}, {0.9, 0.7, 0.8}, 0.3, rockMat));
    boulders->seal();
    w.add(std::move(boulders));

    w.suns.push_back(SunLight{kSunDir, kSunColour, 22.0, canopyLight});
    w.sky = forestBackdrop;
    w.ambient = [](const Vec3& n) { return mix(Vec3{0.06, 0.07, 0.04}, Vec3{0.20, 0.27, 0.19}, 0.5 + 0.5 * n.y); };
    w.fog.density = 0.02;
    w.fog.colour = [](const Vec3& dir) { return kHaze + Vec3{0.25, 0.25, 0.15} * sunHalo(dir, kSunDir, 6.0); };
    w.occlusionReach = 0.45;
    w.maxDepth = 3;
    return scene;
}
