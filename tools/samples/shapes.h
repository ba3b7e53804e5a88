// Analytic primitives the scenes are built from. Each answers two questions: where a
// ray first meets it (for pictures) and how far a point is from it (for soft shadows
// and ambient occlusion).
#pragma once

#include "material.h"
#include "vec.h"

#include <limits>
#include <memory>
#include <vector>

struct Ray {
    Vec3 origin;
    Vec3 dir;  // unit length
    Vec3 at(double t) const { return origin + dir * t; }
};

class Shape;

struct Hit {
    double t = 0.0;
    Vec3 normal;  // unit, facing outwards from the surface
    const Material* material = nullptr;
    const Shape* shape = nullptr;  // the primitive hit; tells object outlines apart
};

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

class Shape {
public:
    virtual ~Shape() = default;
    // Nearest hit with tMin < t < tMax; on success tMax and hit are updated.
    virtual bool intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const = 0;
    // Signed distance to the surface (negative inside); may underestimate.
    virtual double distance(const Vec3& p) const = 0;

    // A sphere enclosing the shape lets rays skip it with one cheap test.
    Vec3 boundCentre;
    double boundRadius = kUnbounded;
    const Material* material = nullptr;

    // True if the ray cannot come within `margin` of the shape between tMin and tMax.
    bool rayMissesBound(const Ray& ray, double tMin, double tMax, double margin = 0.0) const {
        if (boundRadius == kUnbounded) return false;
        const Vec3 oc = boundCentre - ray.origin;
        const double tc = dot(oc, ray.dir);
        const double radius = boundRadius + margin;
        if (tc + radius < tMin || tc - radius > tMax) return true;
        return dot(oc, oc) - tc * tc > radius * radius;
    }
    // The shapes a composite is made of, or null for a primitive.
    virtual const std::vector<std::unique_ptr<Shape>>* parts() const { return nullptr; }
    // The shape shadow rays test instead of this one (a cheaper stand-in).
    virtual const Shape& shadowProxy() const { return *this; }
};

class Sphere : public Shape {
public:
    Sphere(const Vec3& centre, double radius, const Material* m);
    bool intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const override;
    double distance(const Vec3& p) const override;

private:
    Vec3 centre_;
    double radius_;
};

// A sphere stretched along three axes: rocks, canopies, boulders.
class Ellipsoid : public Shape {
public:
    Ellipsoid(const Vec3& centre, const Vec3& radii, const Material* m);
    bool intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const override;
    double distance(const Vec3& p) const override;

private:
    Vec3 centre_, radii_;
};

class Plane : public Shape {
public:
    Plane(const Vec3& point, const Vec3& normal, const Material* m);
    bool intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const override;
    double distance(const Vec3& p) const override;

private:
    Vec3 point_, normal_;
};

// A box with any orientation: axes are given by a frame, sizes as half extents.
class Box : public Shape {
public:
    Box(const Vec3& centre, const Vec3& halfSize, const Frame& frame, const Material* m);
    Box(const Vec3& centre, const Vec3& halfSize, const Material* m);  // axis-aligned
    bool intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const override;
    double distance(const Vec3& p) const override;

private:
    Vec3 centre_, half_;
    Frame frame_;
};

// A capped cone frustum around an axis from `base` (radius r0) to `top` (radius r1).
// With r0 == r1 it is a cylinder; with r1 == 0 a cone.
class Frustum : public Shape {
public:
    Frustum(const Vec3& base, const Vec3& top, double r0, double r1, const Material* m);
    bool intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const override;
    double distance(const Vec3& p) const override;

private:
    Vec3 base_;
    Frame frame_;  // w runs along the axis
    double height_, r0_, r1_;
};

// A thick-walled tube (a ring when short): gear rims, flanges, hand wheels.
class Tube : public Shape {
public:
    Tube(const Vec3& base, const Vec3& top, double innerRadius, double outerRadius, const Material* m);
    bool intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const override;
    double distance(const Vec3& p) const override;

private:
    Vec3 base_;
    Frame frame_;
    double height_, inner_, outer_;
};

// Several shapes treated as one (a tree, a gear, a lantern), behind shared bounds.
class Group : public Shape {
public:
    void add(std::unique_ptr<Shape> shape);
    // Call after the last add(): computes the bounding sphere, and splits a large
    // group into a tree of smaller ones so a ray only visits the parts near it.
    void seal();
    bool intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const override;
    double distance(const Vec3& p) const override;
    const std::vector<std::unique_ptr<Shape>>* parts() const override { return &children_; }

private:
    // A box around the children: much tighter than the bounding sphere for long,
    // flat groups such as a row of trees, so rays test it before any child.
    bool rayMissesBox(const Ray& ray, double tMin, double tMax) const;

    std::vector<std::unique_ptr<Shape>> children_;
    Vec3 boxLow_, boxHigh_;
};

// Lowers `best` to the distance from p to the shape if that is smaller, visiting only
// the parts of composites whose bounds could hold something nearer. Starting with a
// finite `best` limits the search to that radius.
void refineDistance(const Shape& shape, const Vec3& p, double& best);
