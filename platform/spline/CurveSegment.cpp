#include "platform/spline/CurveSegment.h"

#include <array>
#include <cmath>

namespace rd {
namespace {

// Below this the derivative gives no usable direction.
constexpr float kStillSpeed = 1e-6f;

// Knot spacing of the centripetal parameterisation: the square root of the distance.
float knotSpacing(Vec3 a, Vec3 b) {
    return std::sqrt(glm::length(b - a));
}

// Five-point Gauss-Legendre rule on [-1, 1]: exact for the smooth speed of a cubic to well below
// the precision that distances along a track need.
constexpr std::array<double, 5> kGaussNodes{0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                            0.9061798459386640};
constexpr std::array<double, 5> kGaussWeights{0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                              0.2369268850561891, 0.2369268850561891};

} // namespace

CurveSegment::CurveSegment(Vec3 at) : d_(at) {}

CurveSegment CurveSegment::centripetal(Vec3 before, Vec3 from, Vec3 to, Vec3 after) {
    const float t12 = knotSpacing(from, to);
    if (t12 <= 0) return CurveSegment(from);
    // A missing outer neighbour is replaced by the mirror image of the far end, which lets the
    // piece leave along its chord.
    if (knotSpacing(before, from) <= 0) before = 2.0f * from - to;
    if (knotSpacing(to, after) <= 0) after = 2.0f * to - from;
    const float t01 = knotSpacing(before, from);
    const float t23 = knotSpacing(to, after);

    // Tangents of the non-uniform Catmull-Rom curve at `from` and `to`, scaled to u in [0, 1].
    const Vec3 m1 = t12 * ((from - before) / t01 - (to - before) / (t01 + t12) + (to - from) / t12);
    const Vec3 m2 = t12 * ((to - from) / t12 - (after - from) / (t12 + t23) + (after - to) / t23);

    // Cubic Hermite piece through from and to with those tangents, in power form.
    const Vec3 a = 2.0f * from - 2.0f * to + m1 + m2;
    const Vec3 b = -3.0f * from + 3.0f * to - 2.0f * m1 - m2;
    return CurveSegment(a, b, m1, from);
}

Vec3 CurveSegment::position(float u) const {
    return ((a_ * u + b_) * u + c_) * u + d_;
}

Vec3 CurveSegment::derivative(float u) const {
    return (3.0f * a_ * u + 2.0f * b_) * u + c_;
}

Vec3 CurveSegment::direction(float u) const {
    const Vec3 d = derivative(u);
    const float speed = glm::length(d);
    if (speed > kStillSpeed) return d / speed;
    // A piece that starts or ends at rest (two points looping onto each other) still runs along
    // its chord there.
    const Vec3 chord = end() - start();
    const float chordLength = glm::length(chord);
    return chordLength > kStillSpeed ? chord / chordLength : kForward;
}

double CurveSegment::lengthBetween(float u0, float u1) const {
    const double half = 0.5 * (static_cast<double>(u1) - u0);
    const double mid = 0.5 * (static_cast<double>(u1) + u0);
    double sum = 0;
    for (std::size_t i = 0; i < kGaussNodes.size(); ++i) {
        const auto u = static_cast<float>(mid + half * kGaussNodes[i]);
        sum += kGaussWeights[i] * glm::length(derivative(u));
    }
    return sum * half;
}

} // namespace rd
