#pragma once

#include <cstddef>

namespace rd {

class Spline;
class SplineFollower;

// What a follower tells its listeners when it reaches a control point: who arrived, on which
// track, at which point. The references are good for the length of the call.
struct ControlPointReached {
    SplineFollower& follower;
    Spline& spline;
    std::size_t point;
};

} // namespace rd
