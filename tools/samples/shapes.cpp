/*
 * Ray intersection and signed distance for spheres, ellipsoids, planes, oriented boxes, frustums
 * and tubes, and a Group that gathers bounded shapes into a hierarchy of bounding spheres and
 * boxes. Each intersect shrinks the caller's tMax to a new, nearer hit and fills the Hit. Testing
 * many shapes with the same tMax therefore leaves the nearest hit. Each distance returns a signed
 * distance, negative inside, or an estimate of one. A Group takes children through add, and seal
 * must then build its bounds and split it before intersect or refineDistance can rely on them.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Distance from 2-D point (q, z) to the segment a-b.
double segmentDistance(double q, double z, double aq, double az, double bq, double bz) {
    const double eq = bq - aq, ez = bz - az;
    const double len2 = eq * eq + ez * ez;
    // The projection parameter is clamped to [0, 1]; a zero-length segment falls back to its end
    // a. For point (1, 1) and segment (0, 0)-(2, 0): len2 = 4, t = 2 / 4 = 0.5, so the nearest
    // point is (1, 0) and the distance is 1.
    const double t = len2 > 0.0 ? clamp01(((q - aq) * eq + (z - az) * ez) / len2) : 0.0;
    const double dq = q - (aq + eq * t), dz = z - (az + ez * t);
    return std::sqrt(dq * dq + dz * dz);
}

}  // namespace

Sphere::Sphere(const Vec3& centre, double radius, const Material* m) : centre_(centre), radius_(radius) {
    boundCentre = centre;
    boundRadius = radius;
    material = m;
}

// The half-b quadratic takes its leading coefficient as 1, so it relies on ray.dir having unit
// length.
bool Sphere::intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const {
    const Vec3 oc = ray.origin - centre_;
    const double b = dot(oc, ray.dir);
    const double c = dot(oc, oc) - radius_ * radius_;
    const double disc = b * b - c;
    if (disc < 0.0) return false;
    const double s = std::sqrt(disc);
    double t = -b - s;
    // If the nearer root lies at or before tMin, for example when the ray starts inside, the
    // farther root, the exit point, is used instead.
    if (t <= tMin) t = -b + s;
    if (t <= tMin || t >= tMax) return false;
    tMax = t;
    hit.t = t;
    // Dividing by the radius turns the centre-to-hit vector into the unit outward normal.
    hit.normal = (ray.at(t) - centre_) / radius_;
    hit.material = material;
    hit.shape = this;
    return true;
}

double Sphere::distance(const Vec3& p) const { return length(p - centre_) - radius_; }

Ellipsoid::Ellipsoid(const Vec3& centre, const Vec3& radii, const Material* m) : centre_(centre), radii_(radii) {
    boundCentre = centre;
    // The largest semi-axis encloses the whole ellipsoid in a sphere.
    boundRadius = std::max({radii.x, radii.y, radii.z});
    material = m;
}

bool Ellipsoid::intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const {
    // Solve in the space where the ellipsoid is the unit sphere; t is unchanged by it.
    const Vec3 inv{1.0 / radii_.x, 1.0 / radii_.y, 1.0 / radii_.z};
    const Vec3 o = (ray.origin - centre_) * inv;
    const Vec3 d = ray.dir * inv;
    // After scaling, the direction is no longer unit length, so the full coefficient a stays in
    // the roots.
    const double a = dot(d, d);
    const double b = dot(o, d);
    const double c = dot(o, o) - 1.0;
    const double disc = b * b - a * c;
    if (disc < 0.0) return false;
    const double s = std::sqrt(disc);
    double t = (-b - s) / a;
    if (t <= tMin) t = (-b + s) / a;
    if (t <= tMin || t >= tMax) return false;
    tMax = t;
    hit.t = t;
    // The gradient of the implicit surface is local / radii², hence the second multiplication by
    // inv.
    hit.normal = normalize((ray.at(t) - centre_) * inv * inv);
    hit.material = material;
    hit.shape = this;
    return true;
}

double Ellipsoid::distance(const Vec3& p) const {
    // First-order distance estimate: exact on the surface, close enough near it.
    const Vec3 local = p - centre_;
    const Vec3 inv{1.0 / radii_.x, 1.0 / radii_.y, 1.0 / radii_.z};
    const double k0 = length(local * inv);
    const double k1 = length(local * inv * inv);
    // The value is k0 (k0 - 1) / k1. With all radii 2 and p at (4, 0, 0): k0 = 2, k1 = 1, giving
    // 2, which is exact. At the centre k1 is 0, so minus the smallest radius is returned.
    return k1 > 0.0 ? k0 * (k0 - 1.0) / k1 : -std::min({radii_.x, radii_.y, radii_.z});
}

// The normal is normalised so that distance comes out in world units.
Plane::Plane(const Vec3& point, const Vec3& normal, const Material* m) : point_(point), normal_(normalize(normal)) {
    material = m;
}

bool Plane::intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const {
    const double denom = dot(ray.dir, normal_);
    // Rays running parallel to the plane never hit it.
    if (std::fabs(denom) < 1e-12) return false;
    const double t = dot(point_ - ray.origin, normal_) / denom;
    if (t <= tMin || t >= tMax) return false;
    tMax = t;
    hit.t = t;
    hit.normal = normal_;
    hit.material = material;
    hit.shape = this;
    return true;
}

// The result is positive on the side the normal points to.
double Plane::distance(const Vec3& p) const { return dot(p - point_, normal_); }

Box::Box(const Vec3& centre, const Vec3& halfSize, const Frame& frame, const Material* m)
    : centre_(centre), half_(halfSize), frame_(frame) {
    boundCentre = centre;
    // The half-diagonal is the radius of the sphere through the box's corners.
    boundRadius = length(halfSize);
    material = m;
}

Box::Box(const Vec3& centre, const Vec3& halfSize, const Material* m)
    : Box(centre, halfSize, Frame{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, m) {}

// The slab method runs in the box's own frame, and it records which axis and face set the entry
// and exit so the normal can be built without a second test.
bool Box::intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const {
    const Vec3 o = frame_.toLocal(ray.origin - centre_);
    const Vec3 d = frame_.toLocal(ray.dir);
    const double oa[3] = {o.x, o.y, o.z};
    const double da[3] = {d.x, d.y, d.z};
    const double ha[3] = {half_.x, half_.y, half_.z};
    double tNear = -kUnbounded, tFar = kUnbounded;
    int nearAxis = 0, farAxis = 0;
    double nearSign = 1.0, farSign = 1.0;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(da[a]) < 1e-15) {
            // A ray parallel to a pair of faces misses unless its origin lies between them.
            if (std::fabs(oa[a]) > ha[a]) return false;
            continue;
        }
        const double inv = 1.0 / da[a];
        double t0 = (-ha[a] - oa[a]) * inv;
        double t1 = (ha[a] - oa[a]) * inv;
        // Entering through the -a face when travelling towards +a.
        double s0 = -1.0, s1 = 1.0;
        // When the ray travels towards -a, the roles flip: it enters through the +a face and
        // leaves through the -a face.
        if (t0 > t1) {
            std::swap(t0, t1);
            std::swap(s0, s1);
        }
        if (t0 > tNear) {
            tNear = t0;
            nearAxis = a;
            nearSign = s0;
        }
        if (t1 < tFar) {
            tFar = t1;
            farAxis = a;
            farSign = s1;
        }
        if (tNear > tFar) return false;
    }
    double t = tNear;
    int axis = nearAxis;
    double sign = nearSign;
    // When the origin is inside the box, or the entry lies before tMin, the exit face is used; its
    // sign still gives an outward normal.
    if (t <= tMin) {
        t = tFar;
        axis = farAxis;
        sign = farSign;
    }
    if (t <= tMin || t >= tMax) return false;
    Vec3 local;
    (axis == 0 ? local.x : axis == 1 ? local.y : local.z) = sign;
    tMax = t;
    hit.t = t;
    hit.normal = frame_.toWorld(local);
    hit.material = material;
    hit.shape = this;
    return true;
}

// The usual box distance: the length of the outside excess plus the largest negative excess
// inside. With half (1, 1, 1) and p = (3, 0, 0): q = (2, -1, -1), giving 2 + 0 = 2. At the centre,
// 0 + (-1) = -1.
double Box::distance(const Vec3& p) const {
    const Vec3 local = frame_.toLocal(p - centre_);
    const Vec3 q{std::fabs(local.x) - half_.x, std::fabs(local.y) - half_.y, std::fabs(local.z) - half_.z};
    const Vec3 outside{std::max(q.x, 0.0), std::max(q.y, 0.0), std::max(q.z, 0.0)};
    return length(outside) + std::min(std::max({q.x, q.y, q.z}), 0.0);
}

// In the local frame, z runs along the axis from the base (0) to the top (height_). r0 is the base
// radius and r1 the top radius.
Frustum::Frustum(const Vec3& base, const Vec3& top, double r0, double r1, const Material* m)
    : base_(base), frame_(Frame::fromAxis(top - base)), height_(length(top - base)), r0_(r0), r1_(r1) {
    boundCentre = (base + top) * 0.5;
    boundRadius = std::hypot(height_ * 0.5, std::max(r0, r1));
    material = m;
}

bool Frustum::intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const {
    const Vec3 o = frame_.toLocal(ray.origin - base_);
    const Vec3 d = frame_.toLocal(ray.dir);
    // k is the change in radius per unit of height.
    const double k = (r1_ - r0_) / height_;
    double best = tMax;
    Vec3 bestNormal;
    bool found = false;
    // consider keeps only hits inside (tMin, best). best starts at the caller's tMax, so only hits
    // nearer than any already found are accepted.
    auto consider = [&](double t, const Vec3& localNormal) {
        if (t > tMin && t < best) {
            best = t;
            bestNormal = localNormal;
            found = true;
        }
    };

    // Side: x^2 + y^2 = (r0 + k z)^2 with 0 <= z <= h.
    const double rz0 = r0_ + k * o.z;
    // These come from putting the ray into x² + y² = (r0 + k z)², with rz0 the radius at the
    // origin's height, written in half-b form.
    const double a = d.x * d.x + d.y * d.y - k * k * d.z * d.z;
    const double b = o.x * d.x + o.y * d.y - k * d.z * rz0;
    const double c = o.x * o.x + o.y * o.y - rz0 * rz0;
    auto sideHit = [&](double t) {
        const double z = o.z + d.z * t;
        if (z < 0.0 || z > height_) return;
        const double x = o.x + d.x * t, y = o.y + d.y * t;
        // The vector (x, y, -k r(z)) is half the gradient of x² + y² - (r0 + k z)², so after
        // normalising it is the outward side normal.
        consider(t, normalize(Vec3{x, y, -k * (r0_ + k * z)}));
    };
    // If a is about 0, the ray runs parallel to the slant, and the equation 2 b t + c = 0 has the
    // single root -c / (2b).
    if (std::fabs(a) > 1e-12) {
        const double disc = b * b - a * c;
        if (disc >= 0.0) {
            const double s = std::sqrt(disc);
            sideHit((-b - s) / a);
            sideHit((-b + s) / a);
        }
    } else if (std::fabs(b) > 1e-12) {
        sideHit(-c / (2.0 * b));
    }

    // Caps.
    if (std::fabs(d.z) > 1e-12) {
        const double tb = -o.z / d.z;
        const double xb = o.x + d.x * tb, yb = o.y + d.y * tb;
        // The base cap faces down the axis (-z) and the top cap faces up it (+z).
        if (xb * xb + yb * yb <= r0_ * r0_) consider(tb, {0, 0, -1});
        const double tt = (height_ - o.z) / d.z;
        const double xt = o.x + d.x * tt, yt = o.y + d.y * tt;
        if (xt * xt + yt * yt <= r1_ * r1_) consider(tt, {0, 0, 1});
    }
    if (!found) return false;
    tMax = best;
    hit.t = best;
    hit.normal = frame_.toWorld(bestNormal);
    hit.material = material;
    hit.shape = this;
    return true;
}

double Frustum::distance(const Vec3& p) const {
    const Vec3 local = frame_.toLocal(p - base_);
    const double q = std::sqrt(local.x * local.x + local.y * local.y);
    const double z = local.z;
    // The distance is the nearest of the base segment, slanted side and top segment in the
    // (radius, axis) half-plane. The sign comes from the inside test. For r0 = r1 = 1, h = 2 and a
    // point on the axis at z = 1, d = 1, and the result is -1.
    const double d = std::min({segmentDistance(q, z, 0.0, 0.0, r0_, 0.0), segmentDistance(q, z, r0_, 0.0, r1_, height_),
                               segmentDistance(q, z, 0.0, height_, r1_, height_)});
    const bool inside = z >= 0.0 && z <= height_ && q <= r0_ + (r1_ - r0_) * z / height_;
    return inside ? -d : d;
}

// The tube is a hollow cylinder whose wall lies between innerRadius and outerRadius, with ends at
// base and top.
Tube::Tube(const Vec3& base, const Vec3& top, double innerRadius, double outerRadius, const Material* m)
    : base_(base),
      frame_(Frame::fromAxis(top - base)),
      height_(length(top - base)),
      inner_(innerRadius),
      outer_(outerRadius) {
    boundCentre = (base + top) * 0.5;
    boundRadius = std::sqrt(height_ * height_ * 0.25 + outerRadius * outerRadius);
    material = m;
}

bool Tube::intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const {
    const Vec3 o = frame_.toLocal(ray.origin - base_);
    const Vec3 d = frame_.toLocal(ray.dir);
    double best = tMax;
    Vec3 bestNormal;
    bool found = false;
    auto consider = [&](double t, const Vec3& localNormal) {
        if (t > tMin && t < best) {
            best = t;
            bestNormal = localNormal;
            found = true;
        }
    };
    // Outer and inner walls; the inner wall's normal points into the hole.
    const double a = d.x * d.x + d.y * d.y;
    // A ray parallel to the axis has a of 0 and can hit only the ends.
    if (a > 1e-15) {
        const double b = o.x * d.x + o.y * d.y;
        const double o2 = o.x * o.x + o.y * o.y;
        // Both roots of each circle are tried, and each root is kept only if its z lies within [0,
        // height_].
        for (const double radius : {outer_, inner_}) {
            const double disc = b * b - a * (o2 - radius * radius);
            if (disc < 0.0) continue;
            const double s = std::sqrt(disc);
            for (const double t : {(-b - s) / a, (-b + s) / a}) {
                const double z = o.z + d.z * t;
                if (z < 0.0 || z > height_) continue;
                // The hit lies on the circle of this radius, so dividing by it gives a unit radial
                // vector.
                const Vec3 n{(o.x + d.x * t) / radius, (o.y + d.y * t) / radius, 0.0};
                consider(t, radius == outer_ ? n : -n);
            }
        }
    }
    // The two flat annular ends.
    if (std::fabs(d.z) > 1e-15) {
        for (const double z : {0.0, height_}) {
            const double t = (z - o.z) / d.z;
            const double x = o.x + d.x * t, y = o.y + d.y * t;
            const double r2 = x * x + y * y;
            // An end is hit only where the crossing lies within the annulus between the two radii.
            if (r2 >= inner_ * inner_ && r2 <= outer_ * outer_) consider(t, {0, 0, z == 0.0 ? -1.0 : 1.0});
        }
    }
    if (!found) return false;
    tMax = best;
    hit.t = best;
    hit.normal = frame_.toWorld(bestNormal);
    hit.material = material;
    hit.shape = this;
    return true;
}

double Tube::distance(const Vec3& p) const {
    // Distance to the rectangle [inner, outer] x [0, height] in the (radius, axis) plane.
    const Vec3 local = frame_.toLocal(p - base_);
    const double q = std::sqrt(local.x * local.x + local.y * local.y);
    // dq is the radial distance from the wall's mid-radius, less half the wall thickness. With
    // inner 1, outer 2, height 2 and q = 3, z = 1: dq = 1 and dz = -1, so the result is 1 + 0 = 1.
    const double dq = std::fabs(q - (inner_ + outer_) * 0.5) - (outer_ - inner_) * 0.5;
    const double dz = std::fabs(local.z - height_ * 0.5) - height_ * 0.5;
    const double ox = std::max(dq, 0.0), oz = std::max(dz, 0.0);
    return std::sqrt(ox * ox + oz * oz) + std::min(std::max(dq, dz), 0.0);
}

// Any child whose bound radius is infinite or NaN is rejected with std::invalid_argument.
void Group::add(std::unique_ptr<Shape> shape) {
    // Bounds are built from the children's, so an endless plane cannot be a part.
    if (!std::isfinite(shape->boundRadius)) throw std::invalid_argument("Group: an unbounded shape cannot be grouped");
    children_.push_back(std::move(shape));
}

void Group::seal() {
    // An empty group gets a zero bound radius and no box.
    if (children_.empty()) {
        boundRadius = 0.0;
        return;
    }
    // The box encloses the axis-aligned cube around each child's bounding sphere.
    Vec3 lo{kUnbounded, kUnbounded, kUnbounded}, hi = -lo;
    for (const auto& child : children_) {
        const Vec3 r{child->boundRadius, child->boundRadius, child->boundRadius};
        const Vec3 a = child->boundCentre - r, b = child->boundCentre + r;
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
    }
    boxLow_ = lo;
    boxHigh_ = hi;
    boundCentre = (lo + hi) * 0.5;
    boundRadius = 0.0;
    // The group's sphere sits at the box centre, with a radius that reaches the far side of the
    // most distant child sphere.
    for (const auto& child : children_)
        boundRadius = std::max(boundRadius, length(child->boundCentre - boundCentre) + child->boundRadius);

    // Split at the median along the longest extent of the children's centres, into
    // two sub-groups that split further in turn: a bounding-sphere hierarchy.
    constexpr size_t kMaxDirectChildren = 6;
    // Groups of six or fewer children stay flat and are tested one by one.
    if (children_.size() <= kMaxDirectChildren) return;
    Vec3 cLo{kUnbounded, kUnbounded, kUnbounded}, cHi = -cLo;
    for (const auto& child : children_) {
        const Vec3& c = child->boundCentre;
        cLo = {std::min(cLo.x, c.x), std::min(cLo.y, c.y), std::min(cLo.z, c.z)};
        cHi = {std::max(cHi.x, c.x), std::max(cHi.y, c.y), std::max(cHi.z, c.z)};
    }
    const Vec3 extent = cHi - cLo;
    // When extents tie, x wins over y, and y wins over z.
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    auto key = [axis](const std::unique_ptr<Shape>& s) {
        return axis == 0 ? s->boundCentre.x : axis == 1 ? s->boundCentre.y : s->boundCentre.z;
    };
    // nth_element places children with key at most the median's before middle. low receives size /
    // 2 children and high the rest; seven children split into 3 and 4, and each half then stays
    // flat.
    const auto middle = children_.begin() + static_cast<std::ptrdiff_t>(children_.size() / 2);
    std::nth_element(children_.begin(), middle, children_.end(),
                     [&](const auto& a, const auto& b) { return key(a) < key(b); });
    auto low = std::make_unique<Group>(), high = std::make_unique<Group>();
    for (auto it = children_.begin(); it != children_.end(); ++it) (it < middle ? low : high)->add(std::move(*it));
    // This removes the moved-from pointers, so the group is left with exactly the two sealed
    // halves.
    children_.clear();
    low->seal();
    high->seal();
    children_.push_back(std::move(low));
    children_.push_back(std::move(high));
}

// Each axis narrows the local copies of tMin and tMax; the box is missed as soon as the interval
// empties. The caller's values stay unchanged.
bool Group::rayMissesBox(const Ray& ray, double tMin, double tMax) const {
    const double o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const double d[3] = {ray.dir.x, ray.dir.y, ray.dir.z};
    const double lo[3] = {boxLow_.x, boxLow_.y, boxLow_.z};
    const double hi[3] = {boxHigh_.x, boxHigh_.y, boxHigh_.z};
    for (int a = 0; a < 3; ++a) {
        // A zero direction component misses only if the origin lies outside that slab.
        if (d[a] == 0.0) {
            if (o[a] < lo[a] || o[a] > hi[a]) return true;
            continue;
        }
        const double inv = 1.0 / d[a];
        double t0 = (lo[a] - o[a]) * inv, t1 = (hi[a] - o[a]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return true;
    }
    return false;
}

bool Group::intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const {
    if (rayMissesBox(ray, tMin, tMax)) return false;
    if (children_.size() == 2) {
        // Try the half the ray reaches first: a hit there often lets the ray skip
        // the other half, whose box then starts beyond the hit.
        const Shape* a = children_[0].get();
        const Shape* b = children_[1].get();
        // The value compared for each half is where the ray first reaches that half's bounding
        // sphere along its direction.
        if (dot(b->boundCentre - ray.origin, ray.dir) - b->boundRadius <
            dot(a->boundCentre - ray.origin, ray.dir) - a->boundRadius)
            std::swap(a, b);
        bool found = a->intersect(ray, tMin, tMax, hit);
        // The second half still runs, with tMax already cut by any first hit, so its own box test
        // can reject it cheaply.
        found |= b->intersect(ray, tMin, tMax, hit);
        return found;
    }
    bool found = false;
    for (const auto& child : children_) {
        // Sub-groups test their own boxes; primitives are screened by their spheres.
        if (!child->parts() && child->rayMissesBound(ray, tMin, tMax)) continue;
        found |= child->intersect(ray, tMin, tMax, hit);
    }
    return found;
}

double Group::distance(const Vec3& p) const {
    double best = kUnbounded;
    // best starts unbounded, so the first leaf reached always sets it.
    refineDistance(*this, p, best);
    return best;
}

void refineDistance(const Shape& shape, const Vec3& p, double& best) {
    const auto* parts = shape.parts();
    // A leaf shape simply lowers best to its own distance.
    if (!parts) {
        best = std::min(best, shape.distance(p));
        return;
    }
    auto couldBeNearer = [&](const Shape& part) {
        // A part can beat best only if p lies within best + boundRadius of its centre; the test
        // compares squares to avoid a square root. With best 1, radius 2 and the centre 5 away: 25
        // > 9, so the part is skipped.
        if (!std::isfinite(best) || !std::isfinite(part.boundRadius)) return true;
        const Vec3 offset = p - part.boundCentre;
        const double reach = best + part.boundRadius;
        return dot(offset, offset) <= reach * reach;
    };
    // Visiting the nearer half of a split first lets the farther one be skipped.
    if (parts->size() == 2) {
        const Shape* a = (*parts)[0].get();
        const Shape* b = (*parts)[1].get();
        // The half whose sphere surface lies nearer is visited first, so its result can tighten
        // best before the other half is checked.
        if (length(p - b->boundCentre) - b->boundRadius < length(p - a->boundCentre) - a->boundRadius) std::swap(a, b);
        if (couldBeNearer(*a)) refineDistance(*a, p, best);
        if (couldBeNearer(*b)) refineDistance(*b, p, best);
        return;
    }
    // Flat groups check each part against the best value so far.
    for (const auto& part : *parts)
        if (couldBeNearer(*part)) refineDistance(*part, p, best);
}
