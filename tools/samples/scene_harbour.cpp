// A small harbour on a clear morning: a timber pier on piles, moored boats, and a
// row of painted houses along the far quay under green hills.
#include "noise.h"
#include "scenes.h"
#include "sky.h"

#include <cmath>

namespace {

const Vec3 kSunDir = normalize(Vec3{0.6, 0.38, -0.35});
const Vec3 kSunColour{2.7, 2.45, 2.05};

Vec3 haze(const Vec3& dir) {
    // The haze uses only the horizontal part of the direction, so it depends on bearing to the sun
    // and not on elevation.
    return mix(Vec3{0.55, 0.68, 0.85}, Vec3{0.95, 0.88, 0.75}, sunHalo(normalize(Vec3{dir.x, 0, dir.z}), kSunDir, 3.0));
}

Vec3 skyColour(const Vec3& d) {
    const Vec3 dir = d.y < 0.0 ? normalize(Vec3{d.x, 0.0, d.z}) : d;
    Vec3 sky = skyGradient(dir, Vec3{0.12, 0.30, 0.75}, haze(dir), 0.45);
    sky += Vec3{1.0, 0.85, 0.6} * (0.5 * sunHalo(dir, kSunDir, 16.0)) + sunDisc(dir, kSunDir, 0.01, Vec3{70, 64, 52});
    const double cloud = cloudLayer(dir, 1.0, 0.7, 0.33, 41.0);
    if (cloud > 0.0)
        sky = mix(sky, mix(Vec3{0.6, 0.65, 0.75}, Vec3{1.3, 1.25, 1.18}, clamp01(0.4 + sunHalo(dir, kSunDir, 2.0))),
                  cloud);
    // Hills behind the town.
    if (dir.y > 0.25) return sky;
    // The hill ridge is only tested for rays at or below 0.25. Rays under the ridge get a green
    // tint varied by the field noise, then blended 35% towards the haze.
    const double hills = ridgeElevation(dir, 0.13, 0.04, 1.8, 61.0);
    if (dir.y < hills) {
        const double fields = fbm(std::atan2(dir.x, -dir.z) * 40.0, dir.y * 120.0, 3);
        return mix(Vec3{0.14, 0.24, 0.10} * (0.8 + 0.4 * fields), haze(dir), 0.35);
    }
    return sky;
}

void waterTexture(SurfacePoint& sp, const Vec3& eye) {
    const double x = sp.position.x, z = sp.position.z;
    // The ripple strength fades with distance from the eye: 1 at the eye, and 0.5 at 25 units
    // (1/(1 + 25·0.04)).
    const double fade = 1.0 / (1.0 + length(sp.position - eye) * 0.04);
    constexpr double e = 0.05;
    const double n0 = fbm(x * 0.8, z * 2.0, 4);
    // Forward differences with step e estimate the slope of the wave noise. Because x is scaled by
    // 0.8 and z by 2.0, the ripples are drawn out along x.
    const double dx = (fbm((x + e) * 0.8, z * 2.0, 4) - n0) / e;
    const double dz = (fbm(x * 0.8, (z + e) * 2.0, 4) - n0) / e;
    // The slopes tilt an upward normal by at most 5% of their value, so the water plane stays flat
    // to the eye and only the shading ripples.
    sp.normal = normalize(Vec3{-dx * 0.05 * fade, 1.0, -dz * 0.05 * fade});
}

void timberTexture(SurfacePoint& sp) {
    const Vec3 p = sp.position;
    const double grain = fbm(Vec3{p.x * 2.0, p.y * 25.0, p.z * 25.0}, 3);
    const double boards = std::fabs(std::sin(p.x * 3.14159 / 0.25));
    sp.albedo = mix(Vec3{0.16, 0.11, 0.07}, Vec3{0.36, 0.27, 0.18}, clamp01(0.55 + grain)) * (0.75 + 0.25 * boards);
}

void houseTexture(SurfacePoint& sp, const Vec3& paint) {
    // Painted render with darker windows in a regular grid on the walls.
    const Vec3 p = sp.position;
    // Walls that face ±z use x as their horizontal coordinate, and the others use z, so windows
    // line up on every side.
    const double u = std::fabs(sp.normal.z) > 0.5 ? p.x : p.z;
    // wx and wy are the fractional positions within a 1.1-wide by 1.4-tall window cell.
    const double wx = u / 1.1 - std::floor(u / 1.1), wy = p.y / 1.4 - std::floor(p.y / 1.4);
    // The window covers the middle of each cell: 0.3 to 0.7 across and 0.35 to 0.8 up. Example: at
    // u = 2.75, wx = 0.5, which falls inside a window.
    const bool window = wx > 0.3 && wx < 0.7 && wy > 0.35 && wy < 0.8 && p.y > 0.9;
    const double dirt = fbm(p * 3.0, 3);
    sp.albedo = paint * (0.85 + 0.15 * dirt);
    // Faces whose normal is mostly vertical (roofs and floors) never get windows.
    if (window && std::fabs(sp.normal.y) < 0.5) {
        sp.albedo = Vec3{0.05, 0.06, 0.08};
        sp.reflectance = 0.3;
    }
}

}  // namespace

Scene buildHarbour() {
    Scene scene;
    World& w = scene.world;
    scene.eye = {1.5, 2.4, 9.0};
    scene.target = {-1.0, 2.6, -20.0};
    scene.fovDegrees = 46.0;
    scene.grade.exposure = 0.8;
    scene.grade.saturation = 1.15;
    scene.grade.vignette = 0.25;

    const Vec3 eye = scene.eye;
    Material water;
    water.albedo = {0.02, 0.045, 0.05};
    water.reflectance = 0.03;
    water.specular = 1.5;
    water.shininess = 120.0;
    water.texture = [eye](SurfacePoint& sp) { waterTexture(sp, eye); };
    w.add(std::make_unique<Plane>(Vec3{0, 0, 0}, Vec3{0, 1, 0}, w.material(water)));

    Material timber;
    timber.texture = timberTexture;
    const Material* timberMat = w.material(timber);

    // The pier: a deck on two rows of piles, running out from the left.
    auto pier = std::make_unique<Group>();
    // The second vector holds half-extents. The deck spans x from -6.3 to -3.7, y from 1.1 to 1.3
    // and z from -22 to 6.
    pier->add(std::make_unique<Box>(Vec3{-5.0, 1.2, -8.0}, Vec3{1.3, 0.1, 14.0}, timberMat));
    // Piles stand every 3 units from z = 5 down to z = -19, nine pairs in all. Each pile rises
    // from below the water to just above the deck top.
    for (double z = 5.0; z > -22.0; z -= 3.0) {
        for (const double x : {-6.1, -3.9})
            pier->add(std::make_unique<Frustum>(Vec3{x, -0.5, z}, Vec3{x, 1.6, z}, 0.13, 0.12, timberMat));
    }
    pier->seal();
    w.add(std::move(pier));

    // Boats: a hull is an ellipsoid cut by the water line, with a cabin and a mast.
    struct Boat {
        Vec3 at;
        double length, beam;
        Vec3 paint;
        bool mast;
    };
    // Every hull is centred 0.2 below the water plane with a half-height of 0.7, so the plane cuts
    // it and about 0.5 shows above the water.
    static constexpr Boat kBoats[] = {
        {{-1.6, -0.2, -3.0}, 3.2, 1.1, {0.55, 0.08, 0.06}, true},
        {{1.8, -0.2, -9.0}, 2.6, 0.95, {0.08, 0.2, 0.45}, false},
        {{-1.8, -0.2, -14.0}, 3.6, 1.2, {0.8, 0.78, 0.72}, true},
        {{4.5, -0.2, -19.0}, 2.8, 1.0, {0.12, 0.35, 0.22}, false},
    };
    Material cabin;
    cabin.albedo = {0.82, 0.8, 0.74};
    const Material* cabinMat = w.material(cabin);
    // Each boat gets its own hull material for its paint, while the cabin and timber materials are
    // shared by all the boats.
    for (const Boat& b : kBoats) {
        Material hull;
        hull.albedo = b.paint;
        hull.specular = 0.4;
        hull.shininess = 60.0;
        auto boat = std::make_unique<Group>();
        boat->add(std::make_unique<Ellipsoid>(b.at, Vec3{b.beam, 0.7, b.length}, w.material(hull)));
        // The wheelhouse with its roof.
        boat->add(std::make_unique<Box>(b.at + Vec3{0, 0.85, b.length * 0.2},
                                        Vec3{b.beam * 0.42, 0.32, b.length * 0.18}, cabinMat));
        // The roof sits at 1.2, just above the cabin top at 0.85 + 0.32 = 1.17. It is slightly
        // wider and longer than the cabin, so it overhangs.
        boat->add(std::make_unique<Box>(b.at + Vec3{0, 1.2, b.length * 0.2}, Vec3{b.beam * 0.48, 0.04, b.length * 0.22},
                                        timberMat));
        if (b.mast) {
            boat->add(std::make_unique<Frustum>(b.at + Vec3{0, 0.5, -b.length * 0.25},
                                                b.at + Vec3{0, 5.0, -b.length * 0.25}, 0.05, 0.03, timberMat));
            boat->add(std::make_unique<Frustum>(b.at + Vec3{0, 1.7, -b.length * 0.25},
                                                b.at + Vec3{0, 1.7, b.length * 0.1}, 0.035, 0.03, timberMat));
        }
        boat->seal();
        w.add(std::move(boat));
    }

    // The far quay and its row of houses with gable roofs.
    Material quay;
    quay.albedo = {0.45, 0.42, 0.36};
    quay.texture = [](SurfacePoint& sp) { sp.albedo = sp.albedo * (0.8 + 0.3 * fbm(sp.position * 2.0, 3)); };
    // The quay spans x from -40 to 40, its top lies at y = 1, and it reaches from z = -38 to -30.
    w.add(std::make_unique<Box>(Vec3{0.0, 0.5, -34.0}, Vec3{40.0, 1.0, 4.0}, w.material(quay)));
    static constexpr Vec3 kPaints[] = {{0.85, 0.75, 0.55}, {0.75, 0.35, 0.25}, {0.9, 0.88, 0.82}, {0.45, 0.6, 0.72},
                                       {0.85, 0.62, 0.3},  {0.6, 0.7, 0.55},   {0.82, 0.5, 0.45}, {0.88, 0.85, 0.7}};
    Material roof;
    roof.albedo = {0.38, 0.14, 0.08};
    roof.texture = [](SurfacePoint& sp) {
        sp.albedo = sp.albedo * (0.8 + 0.3 * std::fabs(std::sin(sp.position.y * 30.0)));
    };
    const Material* roofMat = w.material(roof);
    auto town = std::make_unique<Group>();
    double x = -26.0;
    // The loop keeps placing houses left to right until x passes 26. The index i drives the hashes
    // and cycles through the eight paints.
    for (int i = 0; x < 26.0; ++i) {
        // Widths fall between 2.6 and 4.0 and heights between 3.0 and 5.5, so the rooflines vary
        // from house to house.
        const double width = 2.6 + 1.4 * hash01(i, 1);
        const double height = 3.0 + 2.5 * hash01(i, 2);
        const Vec3 paint = kPaints[i % 8];
        Material walls;
        walls.albedo = paint;
        walls.texture = [paint](SurfacePoint& sp) { houseTexture(sp, paint); };
        const Vec3 centre{x + width * 0.5, 1.5 + height * 0.5, -34.5};
        // Trimming 0.05 from each half-width leaves a 0.1 gap between neighbouring houses.
        town->add(std::make_unique<Box>(centre, Vec3{width * 0.5 - 0.05, height * 0.5, 2.0}, w.material(walls)));
        // A box turned 45 degrees about the ridge, half sunk into the house, is a gable roof.
        const Frame ridge{{1, 0, 0}, normalize(Vec3{0, 1, 1}), normalize(Vec3{0, -1, 1})};
        town->add(
            std::make_unique<Box>(centre + Vec3{0, height * 0.5, 0}, Vec3{width * 0.5, 1.45, 1.45}, ridge, roofMat));
        x += width;
    }
    // A church tower with a spire above the roofs.
    town->add(std::make_unique<Box>(Vec3{7.0, 5.5, -37.0}, Vec3{1.3, 4.5, 1.3}, w.material(Material{})));
    town->add(std::make_unique<Frustum>(Vec3{7.0, 10.0, -37.0}, Vec3{7.0, 15.0, -37.0}, 1.5, 0.05, roofMat));
    town->seal();
    w.add(std::move(town));

    w.suns.push_back(SunLight{kSunDir, kSunColour, 30.0, {}});
    w.sky = skyColour;
    w.ambient = [](const Vec3& n) { return mix(Vec3{0.10, 0.10, 0.09}, Vec3{0.28, 0.36, 0.5}, 0.5 + 0.5 * n.y); };
    w.fog.density = 0.0035;
    w.fog.colour = haze;
    w.maxDepth = 3;
    return scene;
}
