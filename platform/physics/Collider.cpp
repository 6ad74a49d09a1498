#include "platform/physics/Collider.h"

#include "platform/core/Format.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace rd {

// Surfaces are plain values in scene data: {"friction": 0.2, "bounciness": 0.5}.
RD_RECORD(PhysicsMaterial) {
    type.field("friction", &PhysicsMaterial::friction).field("bounciness", &PhysicsMaterial::bounciness);
}

RD_COMPONENT(Collider) {
    type.field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("material", &Collider::material)
        .check([](const Collider& c, std::vector<std::string>& problems) {
            if (auto p = c.material.problem(); !p.empty()) problems.push_back("material: " + p);
            if (!std::isfinite(c.center.x) || !std::isfinite(c.center.y) || !std::isfinite(c.center.z))
                problems.push_back("center is not a finite point");
        });
}

Rigidbody* Collider::attachedRigidbody() const {
    return getComponentInParent<Rigidbody>();
}

ColliderShape Collider::shape() const {
    return shapeAtScale(transform().lossyScale());
}

void Collider::onEnable() {
    // The body itself is made in the next physics step, which also notices when this collider
    // is switched off again or destroyed.
    if (PhysicsSystem* physics = PhysicsSystem::current()) physics->track(*this);
}

} // namespace rd
