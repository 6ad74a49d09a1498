#pragma once

#include "platform/core/Math.h"

namespace rd {

// One place on a curve: how far along it lies, where it is and which way the curve runs there.
struct SplinePoint {
    float distance = 0;      // from the start of the curve, in units
    Vec3 position{0};        // in the curve's own space
    Vec3 tangent = kForward; // unit length, in the direction of increasing distance

    // The orientation of something riding the curve here, upright under +Y.
    Quat rotation() const { return lookRotation(tangent); }
};

} // namespace rd
