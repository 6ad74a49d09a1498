#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace rd {

// One point where two colliders touch, as the collider that receives the collision sees it.
struct ContactPoint {
    Vec3 point{0, 0, 0};  // world space, halfway between the two surfaces
    Vec3 normal{0, 0, 0}; // unit length, pointing away from the other collider towards this one
    float separation = 0; // negative while the surfaces overlap
    float impulse = 0;    // what the solver applied at this point in the step (0 unless one body is dynamic)
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

} // namespace rd
