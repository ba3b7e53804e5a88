// Building blocks for skies and far-away scenery that no ray ever needs to hit:
// gradients, the sun, cloud layers, distant ridges and stars.
#pragma once

#include "vec.h"

// Blend from horizon to zenith; curve < 1 keeps the horizon colour higher up.
Vec3 skyGradient(const Vec3& dir, const Vec3& zenith, const Vec3& horizon, double curve);

// A bright disc with a slightly soft limb, darker towards its edge.
Vec3 sunDisc(const Vec3& dir, const Vec3& sunDir, double angularRadius, const Vec3& colour);

// Glow around the sun: max(0, cos angle)^power.
double sunHalo(const Vec3& dir, const Vec3& sunDir, double power);

// Cloud density in [0, 1] where the view ray meets a flat cloud deck at `altitude`
// above the eye. Fades out towards the horizon, where the deck would alias.
double cloudLayer(const Vec3& dir, double altitude, double scale, double coverage, double seed);

// Elevation (as a direction's y component) of a far skyline at the direction's
// compass bearing; rays below it see the hills instead of the sky.
double ridgeElevation(const Vec3& dir, double base, double amplitude, double frequency, double seed);

// Point stars of varied brightness; radius is the angular size of one star.
double starField(const Vec3& dir, double cellsPerRadian, double radius);
