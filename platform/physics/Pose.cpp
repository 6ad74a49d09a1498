/*
 * Reports the first reason a body cannot take a pose: a non-finite position, then a rotation that
 * is non-finite or too near zero length to give a direction.
 */
#include "platform/physics/Pose.h"

#include <cmath>

namespace rd {

std::string Pose::problem() const {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return "position is not a finite point";
    const bool finiteRotation = std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
                                std::isfinite(rotation.z) && std::isfinite(rotation.w);
    if (!finiteRotation || glm::length(rotation) < 1e-6f) return "rotation is not a usable quaternion";
    return {};
}

} // namespace rd
