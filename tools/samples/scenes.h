// The rendered scenes: four series wallpapers and one desktop picture. Each builder
// returns a complete world with its camera placement and colour grade.
#pragma once

#include "render.h"
#include "world.h"

struct Scene {
    World world;
    Vec3 eye;
    Vec3 target;
    double fovDegrees = 45.0;
    double roll = 0.0;
    Grade grade;

    Camera camera(double aspect) const { return Camera(eye, target, fovDegrees, aspect, roll); }
};

Scene buildAmberTide();     // amber sea at dusk, a lighthouse on a rock
Scene buildGlassOrchard();  // glass spheres in an orchard on a bright morning
Scene buildIronLantern();   // an iron lantern burning on a night street
Scene buildMossEngine();    // a mossy machine of gears in a forest clearing
Scene buildHarbour();       // a small harbour town in the morning
