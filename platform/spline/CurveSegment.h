#pragma once

#include "platform/core/Math.h"

namespace rd {

// One cubic piece of a track between two neighbouring control points, parameterised by u from 0
// (at `from`) to 1 (at `to`). Built as a centripetal Catmull-Rom piece: the knot spacing follows
// the square root of the distance between points, which keeps tight bends free of loops and cusps.
class CurveSegment {
public:
    // A piece that stays at one point; its length is 0.
    explicit CurveSegment(Vec3 at = Vec3{0});

    // The piece from `from` to `to`, shaped by the points before and after it. An outer
    // neighbour that coincides with its end counts as missing; coincident ends give a piece of
    // length 0.
    static CurveSegment centripetal(Vec3 before, Vec3 from, Vec3 to, Vec3 after);

    Vec3 position(float u) const;
    Vec3 derivative(float u) const;
    // The unit direction of travel at u; along the chord where the derivative vanishes.
    Vec3 direction(float u) const;
    // Length of the curve between two parameters (u0 <= u1).
    double lengthBetween(float u0, float u1) const;

    Vec3 start() const { return d_; }
    Vec3 end() const { return a_ + b_ + c_ + d_; }

private:
    CurveSegment(Vec3 a, Vec3 b, Vec3 c, Vec3 d) : a_(a), b_(b), c_(c), d_(d) {}

    // position(u) = a u^3 + b u^2 + c u + d
    Vec3 a_{0}, b_{0}, c_{0}, d_{0};
};

} // namespace rd
