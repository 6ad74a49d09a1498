/*
 * Checks a surface's values, friction before bounciness, and words the first fault found; NaN and
 * infinity are refused for both.
 */
#include "platform/physics/PhysicsMaterial.h"

#include "platform/core/Format.h"

#include <cmath>

namespace rd {

std::string PhysicsMaterial::problem() const {
    if (!std::isfinite(friction) || friction < 0)
        return format("friction must be zero or more, got {}", friction);
    if (!std::isfinite(bounciness) || bounciness < 0 || bounciness > 1)
        return format("bounciness must be between 0 and 1, got {}", bounciness);
    return {};
}

} // namespace rd
