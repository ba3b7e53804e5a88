#include "rugged_shape.h"

#include "noise.h"

#include <cmath>

RuggedShape::RuggedShape(std::unique_ptr<Shape> base, std::unique_ptr<Shape> shell, std::unique_ptr<Shape> core,
                         double amplitude, std::function<double(const Vec3&)> displacement)
    : base_(std::move(base)),
      shell_(std::move(shell)),
      core_(std::move(core)),
      amplitude_(amplitude),
      displacement_(std::move(displacement)) {
    boundCentre = shell_->boundCentre;
    boundRadius = shell_->boundRadius;
    material = base_->material;
}

double RuggedShape::distance(const Vec3& p) const {
    const double d = base_->distance(p);
    // Far from the surface the displacement cannot matter; skip the noise there.
    if (d > amplitude_ * 1.5) return d - amplitude_;
    return d + displacement_(p);
}

bool RuggedShape::intersect(const Ray& ray, double tMin, double& tMax, Hit& hit) const {
    // March only inside the shell: from where the ray enters it (or its start, if it
    // starts inside) to where it leaves.
    double t = tMin;
    if (shell_->distance(ray.origin) > 0.0) {
        Hit entry;
        double tEntry = tMax;
        if (!shell_->intersect(ray, tMin, tEntry, entry)) return false;
        t = tEntry;
    }
    Hit exit;
    double end = tMax;
    if (shell_->intersect(ray, t + 1e-6, end, exit)) end = std::min(end, exit.t);

    // A ray that starts on the surface (a reflection leaving it) must get clear of it
    // before a hit counts, or it would find its own origin.
    bool clear = false;
    for (int i = 0; i < 80 && t < end; ++i) {
        const double d = distance(ray.at(t));
        const double eps = 5e-4 * (1.0 + t);
        if (!clear) {
            if (d >= eps) {
                clear = true;
            } else {
                t += std::max(std::fabs(d) * 0.6, eps * 2.0);
                continue;
            }
        }
        if (d < eps) {
            const Vec3 p = ray.at(t);
            // Gradient from four probes at the corners of a tetrahedron.
            const double e = 1e-3 * (1.0 + t * 0.02);
            const Vec3 k0{1, -1, -1}, k1{-1, -1, 1}, k2{-1, 1, -1}, k3{1, 1, 1};
            const Vec3 n = k0 * distance(p + k0 * e) + k1 * distance(p + k1 * e) + k2 * distance(p + k2 * e) +
                           k3 * distance(p + k3 * e);
            tMax = t;
            hit.t = t;
            hit.normal = normalize(n);
            hit.material = material;
            hit.shape = this;
            return true;
        }
        t += d * 0.7;  // under-step: noise displacement is not an exact distance
    }
    return false;
}

double stoneDisplacement(const Vec3& p, double scale, double amplitude) {
    const Vec3 q = p * scale;
    const double lumps = fbm(q, 2);
    const double cracks = 1.0 - std::fabs(gradientNoise(q * 2.3 + Vec3{4.1, 1.7, 8.3}));
    return amplitude * (0.75 * lumps - 0.35 * cracks * cracks * cracks + 0.1);
}

std::unique_ptr<RuggedShape> makeBoulder(const Vec3& centre, const Vec3& radii, double roughness, const Material* m) {
    const double smallest = std::min({radii.x, radii.y, radii.z});
    const double amplitude = roughness * smallest;
    const double scale = 1.6 / smallest;
    // Scaling an ellipsoid by (1 + a / smallest radius) moves every point of its
    // surface out by at least a, so the scaled copy encloses all relief of height a.
    const Vec3 shellRadii = radii * (1.0 + amplitude * 1.05 / smallest);
    const Vec3 coreRadii = radii * std::max(0.2, 1.0 - amplitude * 1.1 / smallest);
    return std::make_unique<RuggedShape>(
        std::make_unique<Ellipsoid>(centre, radii, m), std::make_unique<Ellipsoid>(centre, shellRadii, m),
        std::make_unique<Ellipsoid>(centre, coreRadii, m), amplitude,
        [scale, amplitude](const Vec3& p) { return stoneDisplacement(p, scale, amplitude); });
}
