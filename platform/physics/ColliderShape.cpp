/*
 * Checks whether a shape can be built and words the reason when it cannot, testing only the
 * measures its type uses.
 */
#include "platform/physics/ColliderShape.h"

#include "platform/core/Format.h"

#include <cmath>

namespace rd {
namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

std::string ColliderShape::problem() const {
    switch (type) {
    case Type::Box:
        if (!finite(halfExtents) || !(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0))
            return format("box half extents must be positive, got ({}, {}, {})", halfExtents.x, halfExtents.y,
                          halfExtents.z);
        break;
    case Type::Sphere:
        if (!std::isfinite(radius) || !(radius > 0))
            return format("sphere radius must be positive, got {}", radius);
        break;
    // A plane uses neither size nor centre, so it returns before the centre check that boxes and
    // spheres break out to.
    case Type::GroundPlane:
        return {};
    }
    if (!finite(centre))
        return format("shape centre is not a finite point ({}, {}, {})", centre.x, centre.y, centre.z);
    return {};
}

} // namespace rd
