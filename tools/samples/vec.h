// Small 3-vector arithmetic for the renderer. Colours use the same type (x = red,
// y = green, z = blue) so that lighting reads like the maths it is.
#pragma once

#include <algorithm>
#include <cmath>

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vec3() = default;
    constexpr Vec3(double xv, double yv, double zv) : x(xv), y(yv), z(zv) {}

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator*=(double s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
};

constexpr Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator*(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(double s, const Vec3& a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator/(const Vec3& a, double s) { return {a.x / s, a.y / s, a.z / s}; }
// Component-wise product: filtering light by a surface colour.
constexpr Vec3 operator*(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

constexpr double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vec3& a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalize(const Vec3& a) {
    const double len = length(a);
    return len > 0.0 ? a / len : Vec3{0.0, 1.0, 0.0};
}

constexpr double mix(double a, double b, double t) { return a + (b - a) * t; }
constexpr Vec3 mix(const Vec3& a, const Vec3& b, double t) { return a + (b - a) * t; }
constexpr double clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }
constexpr double smoothstep(double edge0, double edge1, double v) {
    const double t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}
inline Vec3 expV(const Vec3& a) { return {std::exp(a.x), std::exp(a.y), std::exp(a.z)}; }
constexpr double luminance(const Vec3& c) { return 0.2126 * c.x + 0.7152 * c.y + 0.0722 * c.z; }

// Mirror direction of d about the normal n (n unit length).
constexpr Vec3 reflect(const Vec3& d, const Vec3& n) { return d - n * (2.0 * dot(d, n)); }

// Snell refraction of unit d through unit n (facing against d) with ratio eta = n1 / n2.
// Returns false on total internal reflection.
inline bool refract(const Vec3& d, const Vec3& n, double eta, Vec3& out) {
    const double cosI = -dot(d, n);
    const double k = 1.0 - eta * eta * (1.0 - cosI * cosI);
    if (k < 0.0) return false;
    out = d * eta + n * (eta * cosI - std::sqrt(k));
    return true;
}

// An orthonormal frame whose third axis is w; used to place boxes and discs.
struct Frame {
    Vec3 u, v, w;

    static Frame fromAxis(const Vec3& axis) {
        Frame f;
        f.w = normalize(axis);
        const Vec3 helper = std::fabs(f.w.y) < 0.9 ? Vec3{0.0, 1.0, 0.0} : Vec3{1.0, 0.0, 0.0};
        f.u = normalize(cross(helper, f.w));
        f.v = cross(f.w, f.u);
        return f;
    }
    Vec3 toLocal(const Vec3& a) const { return {dot(a, u), dot(a, v), dot(a, w)}; }
    Vec3 toWorld(const Vec3& a) const { return u * a.x + v * a.y + w * a.z; }
};
