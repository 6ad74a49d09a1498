/*
 * Registers a box's size as scene data, reports sizes that are not finite and positive, and builds
 * the half-extent shape that physics uses.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Format.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>

namespace rd {

RD_COMPONENT(BoxCollider) {
    type.extends<Collider>()
        .field("size", &BoxCollider::size)
        .check([](const BoxCollider& c, std::vector<std::string>& problems) {
            const Vec3 s = c.size;
            const bool positive = std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) && s.x > 0 &&
                                  s.y > 0 && s.z > 0;
            if (!positive)
                problems.push_back(
                    format("size must be positive on every axis, got ({}, {}, {})", s.x, s.y, s.z));
        });
}

ColliderShape BoxCollider::shapeAtScale(Vec3 scale) const {
    // Taking abs keeps a mirrored object valid: size 2 at scale -3 gives half extent 3, while the
    // centre flips with the mirroring.
    return ColliderShape::box(glm::abs(size * scale) * 0.5f, center * scale);
}

} // namespace rd
