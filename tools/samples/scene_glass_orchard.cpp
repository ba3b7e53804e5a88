// A bright morning in an orchard: rows of fruit trees along a mown grass aisle, and
// glass spheres of several tints resting on the grass, bending the trees and sky.
#include "noise.h"
#include "scenes.h"
#include "sky.h"

#include <cmath>

namespace {

const Vec3 kSunDir = normalize(Vec3{-0.55, 0.52, -0.65});
const Vec3 kSunColour{2.9, 2.6, 2.1};

Vec3 horizonHaze(const Vec3& dir) {
    return mix(Vec3{0.52, 0.66, 0.84}, Vec3{0.95, 0.90, 0.80}, sunHalo(normalize(Vec3{dir.x, 0, dir.z}), kSunDir, 2.0));
}

Vec3 skyColour(const Vec3& d) {
    // Folding a downward ray onto the horizon (y set to 0, then renormalised) makes everything
    // below the horizon reuse the horizon's colour instead of a separate ground colour.
    const Vec3 dir = d.y < 0.0 ? normalize(Vec3{d.x, 0.0, d.z}) : d;
    Vec3 sky = skyGradient(dir, Vec3{0.10, 0.26, 0.70}, horizonHaze(dir), 0.4);
    sky +=
        Vec3{1.0, 0.9, 0.7} * (0.5 * sunHalo(dir, kSunDir, 24.0)) + Vec3{3.0, 2.8, 2.4} * sunHalo(dir, kSunDir, 900.0);
    sky += sunDisc(dir, kSunDir, 0.01, Vec3{80, 75, 65});
    // Fair-weather cumulus: bright tops towards the sun, grey-blue bellies.
    const double cloud = cloudLayer(dir, 1.0, 0.9, 0.42, 21.0);
    if (cloud > 0.0) {
        // Scaling by 1/dir.y projects the ray onto a flat deck one unit up, so the shading noise
        // sits at a fixed place on the clouds and spreads out towards the horizon. For example,
        // dir.y = 0.5 samples at twice dir.x and dir.z.
        const double t = 1.0 / dir.y;
        const double shade = fbm(dir.x * t * 0.9 + 21.6, dir.z * t * 0.9 - 14.0, 3);
        const double lit = clamp01(0.55 + shade * 1.5 + 0.4 * sunHalo(dir, kSunDir, 4.0));
        const Vec3 white = mix(Vec3{0.45, 0.52, 0.64}, Vec3{1.35, 1.32, 1.25}, lit);
        sky = mix(sky, white, clamp01(cloud * 1.3));
    }
    // Wooded hills beyond the orchard, bluer with distance.
    if (dir.y > 0.12) return sky;
    // Hills are only tested for rays at or below 0.12. The near ridge is checked first, so it
    // hides the far ridge wherever the two overlap.
    const double farHills = ridgeElevation(dir, 0.035, 0.03, 2.0, 5.0);
    const double nearHills = ridgeElevation(dir, 0.015, 0.025, 3.4, 17.0);
    if (dir.y < nearHills) {
        // The texture is keyed to azimuth (atan2 of x against -z) and elevation rather than to a
        // position, so the hillside pattern stays fixed to the view direction.
        const double texture = fbm(std::atan2(dir.x, -dir.z) * 60.0, dir.y * 300.0, 3);
        return mix(Vec3{0.10, 0.17, 0.08} * (0.85 + 0.3 * texture), horizonHaze(dir), 0.4);
    }
    if (dir.y < farHills) return mix(Vec3{0.20, 0.30, 0.36}, horizonHaze(dir), 0.55);
    return sky;
}

void grassTexture(SurfacePoint& sp, const Vec3& eye) {
    const Vec3 p = sp.position;
    const double dist = length(p - eye);
    const double patches = fbm(p.x * 0.35, p.z * 0.35, 4);
    // Fine detail fades with distance before it can alias into noise.
    const double near = clamp01(1.0 - dist / 18.0);
    const double tufts = near > 0.0 ? fbm(p.x * 7.0, p.z * 7.0, 2) * near : 0.0;
    const double blades = near > 0.0 ? gradientNoise(p.x * 40.0, p.z * 9.0) * near : 0.0;
    // Mown stripes along the aisle, as a mower leaves them.
    const double stripes = smoothstep(-0.3, 0.3, std::sin(p.x * 1.9));
    Vec3 grass = mix(Vec3{0.09, 0.20, 0.03}, Vec3{0.24, 0.36, 0.07}, clamp01(0.5 + patches * 1.2));
    // Stripes alone scale brightness between 0.88 and 1.02. Tufts and blades add or remove a
    // little more near the eye.
    grass = grass * (0.88 + 0.14 * stripes + 0.3 * tufts + 0.12 * blades);
    // Dry straw-coloured tufts among the green.
    const double dry = smoothstep(0.3, 0.6, fbm(p.x * 1.3 + 40.0, p.z * 1.3, 3));
    grass = mix(grass, Vec3{0.40, 0.36, 0.15}, dry * 0.5);
    sp.albedo = grass;
    if (near > 0.0) sp.normal = normalize(sp.normal + Vec3{tufts * 0.25, 0.0, blades * 0.12});
}

void barkTexture(SurfacePoint& sp) {
    const Vec3 p = sp.position;
    // Stretching the noise 12× in x and z but only 2× in y draws the ridges out vertically, like
    // furrowed bark.
    const double ridges = gradientNoise(Vec3{p.x * 12.0, p.y * 2.0, p.z * 12.0});
    sp.albedo = mix(Vec3{0.09, 0.06, 0.04}, Vec3{0.22, 0.17, 0.12}, clamp01(0.5 + ridges));
}

void leafTexture(SurfacePoint& sp) {
    const Vec3 p = sp.position;
    // Leaf clumps: strong normal jitter at two scales makes the canopy read as foliage.
    const Vec3 q = p * 4.0;
    const double clumps = fbm(q, 2);
    constexpr double e = 0.05;
    const Vec3 grad{fbm(q + Vec3{e, 0, 0}, 2) - clumps, fbm(q + Vec3{0, e, 0}, 2) - clumps,
                    fbm(q + Vec3{0, 0, e}, 2) - clumps};
    const Vec3 r = p * 14.0;
    const double leaves = gradientNoise(r);
    const Vec3 fine{gradientNoise(r + Vec3{e * 3, 0, 0}) - leaves, gradientNoise(r + Vec3{0, e * 3, 0}) - leaves,
                    gradientNoise(r + Vec3{0, 0, e * 3}) - leaves};
    sp.normal = normalize(sp.normal - grad * (0.8 / e) - fine * (0.25 / e));
    const double tone = clamp01(0.5 + clumps * 1.4 + leaves * 0.3);
    // Gaps between clumps are darker: light gets lost in the foliage.
    sp.albedo = mix(Vec3{0.03, 0.08, 0.02}, Vec3{0.20, 0.34, 0.07}, tone);
    sp.specular = 0.12;
}

// One apple tree: a short trunk forking into two limbs, a canopy of overlapping
// leaf clumps and some fruit.
std::unique_ptr<Group> appleTree(const Vec3& root, double size, int seed, const Material* bark, const Material* leaves,
                                 const Material* fruit) {
    auto tree = std::make_unique<Group>();
    // Lean lies in [-0.15, 0.15] and shifts the fork sideways in x, so the trunks do not stand
    // perfectly upright.
    const double lean = (hash01(seed, 1) - 0.5) * 0.3;
    const Vec3 fork = root + Vec3{lean, 1.25 * size, 0.0};
    tree->add(std::make_unique<Frustum>(root, fork, 0.16 * size, 0.11 * size, bark));
    tree->add(std::make_unique<Frustum>(fork, fork + Vec3{-0.55, 0.8, 0.15} * size, 0.1 * size, 0.05 * size, bark));
    tree->add(std::make_unique<Frustum>(fork, fork + Vec3{0.5, 0.85, -0.2} * size, 0.1 * size, 0.05 * size, bark));
    const Vec3 crown = fork + Vec3{0.0, 1.1 * size, 0.0};
    // Clumps spread over a dome, so the outline is lumpy rather than one ball.
    for (int i = 0; i < 14; ++i) {
        // Consecutive clumps are turned by about 2.4 radians (the golden angle), which spreads
        // them round the dome without lining up. The hash adds a per-tree offset in [0, 1).
        const double angle = i * 2.39996 + hash01(seed, i, 3);
        // sqrt(i/13) spreads the clumps evenly over the area of the disc: clump 0 sits on the
        // axis, and clump 13 reaches ring 1, that is 1.15·size out.
        const double ring = i == 0 ? 0.0 : std::sqrt(i / 13.0);
        const double radius = ring * 1.15 * size;
        // Height falls with ring²: 0.45·size at the centre and -0.10·size at the rim, each
        // jittered by up to ±0.175·size, which makes a lumpy dome.
        const double height = (0.45 - 0.55 * ring * ring + (hash01(seed, i, 5) - 0.5) * 0.35) * size;
        const Vec3 c = crown + Vec3{std::cos(angle) * radius, height, std::sin(angle) * radius};
        const double r = (0.5 + 0.22 * hash01(seed, i, 7)) * size;
        tree->add(std::make_unique<Ellipsoid>(c, Vec3{r * 1.1, r * 0.8, r * 1.1}, leaves));
    }
    for (int i = 0; i < 12; ++i) {
        const double angle = hash01(seed, i, 11) * 6.283;
        // Fruit sit 0.75 to 1.375 times size out from the crown axis and 0.35 below to 0.05 above
        // the crown, around the lower edge of the canopy.
        const double ring = 0.6 + 0.5 * hash01(seed, i, 13);
        const Vec3 c = crown + Vec3{std::cos(angle) * ring * 1.25, -0.35 + 0.4 * hash01(seed, i, 17),
                                    std::sin(angle) * ring * 1.25} *
                                   size;
        tree->add(std::make_unique<Sphere>(c, 0.055 * size, fruit));
    }
    tree->seal();
    return tree;
}

}  // namespace

Scene buildGlassOrchard() {
    Scene scene;
    World& w = scene.world;
    scene.eye = {0.4, 1.25, 7.0};
    scene.target = {-0.2, 1.1, -4.0};
    scene.fovDegrees = 44.0;
    scene.grade.exposure = 0.9;
    scene.grade.saturation = 1.05;
    scene.grade.vignette = 0.3;
    scene.grade.balance = {1.02, 1.0, 0.96};

    const Vec3 eye = scene.eye;
    Material grass;
    // The eye is copied into a local first so the lambda captures a plain value for the distance
    // fade.
    grass.texture = [eye](SurfacePoint& sp) { grassTexture(sp, eye); };
    w.add(std::make_unique<Plane>(Vec3{0, 0, 0}, Vec3{0, 1, 0}, w.material(grass)));

    Material bark;
    bark.texture = barkTexture;
    Material leaves;
    leaves.texture = leafTexture;
    leaves.shininess = 12.0;
    Material fruit;
    fruit.albedo = {0.62, 0.05, 0.03};
    fruit.specular = 0.6;
    fruit.shininess = 60.0;
    fruit.texture = [](SurfacePoint& sp) {
        const double blush = clamp01(0.5 + gradientNoise(sp.position * 9.0));
        sp.albedo = mix(Vec3{0.62, 0.05, 0.03}, Vec3{0.6, 0.42, 0.06}, blush * 0.6);
    };
    const Material* barkMat = w.material(bark);
    const Material* leafMat = w.material(leaves);
    const Material* fruitMat = w.material(fruit);

    // Two rows either side of the aisle, trees a little irregular in place and size.
    auto orchard = std::make_unique<Group>();
    // Each tree gets its own seed, 1 through 28, so the hashes for placement, size and canopy
    // differ from tree to tree.
    int seed = 1;
    for (const double rowX : {-4.2, 4.6, -10.5, 11.0}) {
        for (int i = 0; i < 7; ++i) {
            // The rows at positive x are pushed 3 units further along z, which staggers the trees
            // against the rows opposite. Example: i = 2 on the row at 4.6 gives z = 1 - 13 + 3 =
            // -9.
            const double z = 1.0 - i * 6.5 + (rowX > 0 ? 3.0 : 0.0);
            if (z < -42.0) continue;
            const Vec3 root{rowX + (hash01(seed, 2) - 0.5) * 0.8, 0.0, z + (hash01(seed, 3) - 0.5) * 1.2};
            const double size = 0.9 + 0.25 * hash01(seed, 4);
            orchard->add(appleTree(root, size, seed, barkMat, leafMat, fruitMat));
            ++seed;
        }
    }
    orchard->seal();
    w.add(std::move(orchard));

    // The glass spheres: clear, amber, sea green and violet.
    auto glass = [&w](const Vec3& absorption) {
        Material g;
        g.transmission = 1.0;
        g.ior = 1.5;
        g.specular = 4.0;
        g.shininess = 800.0;
        g.absorption = absorption;
        return w.material(g);
    };
    // Each sphere's centre height equals its radius, so all five rest exactly on the ground plane
    // at y = 0.
    w.add(std::make_unique<Sphere>(Vec3{-0.9, 1.05, -1.8}, 1.05, glass({0.02, 0.02, 0.02})));
    w.add(std::make_unique<Sphere>(Vec3{1.35, 0.62, 0.2}, 0.62, glass({0.05, 0.35, 1.1})));
    w.add(std::make_unique<Sphere>(Vec3{0.2, 0.36, 2.3}, 0.36, glass({1.2, 0.25, 0.6})));
    w.add(std::make_unique<Sphere>(Vec3{-2.6, 0.55, 1.0}, 0.55, glass({0.9, 0.9, 0.15})));
    w.add(std::make_unique<Sphere>(Vec3{2.2, 0.8, -7.0}, 0.8, glass({0.6, 0.12, 0.5})));

    w.suns.push_back(SunLight{kSunDir, kSunColour, 18.0, {}});
    w.sky = skyColour;
    // Normals pointing up take the sky-blue fill and normals pointing down take the green of the
    // grass. A sideways normal (n.y = 0) gets an even mix of the two.
    w.ambient = [](const Vec3& n) { return mix(Vec3{0.10, 0.12, 0.06}, Vec3{0.30, 0.40, 0.55}, 0.5 + 0.5 * n.y); };
    w.fog.density = 0.009;
    w.fog.heightFalloff = 0.15;
    // The fog takes the horizon haze and brightens it towards the sun, so distant rows wash out
    // warmer on the sun side.
    w.fog.colour = [](const Vec3& dir) {
        return horizonHaze(dir) * 0.95 + Vec3{0.3, 0.28, 0.2} * sunHalo(dir, kSunDir, 6.0);
    };
    w.occlusionReach = 0.8;
    w.maxDepth = 6;
    return scene;
}
