/*
 * Registers the sphere's radius and builds its shape for a scaled object.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Format.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace rd {

RD_COMPONENT(SphereCollider) {
    type.extends<Collider>()
        .field("radius", &SphereCollider::radius)
        .check([](const SphereCollider& c, std::vector<std::string>& problems) {
            if (!std::isfinite(c.radius) || !(c.radius > 0))
                problems.push_back(format("radius must be positive, got {}", c.radius));
        });
}

ColliderShape SphereCollider::shapeAtScale(Vec3 scale) const {
    // A mirrored axis has a negative scale, which must not shrink the radius but must still flip
    // the centre: at scale (-2, 1, 1), radius 0.5 becomes 1 and centre x 1 becomes -2.
    const Vec3 stretch = glm::abs(scale);
    return ColliderShape::sphere(radius * std::max({stretch.x, stretch.y, stretch.z}), center * scale);
}

} // namespace rd
