#pragma once

#include "platform/physics/Collider.h"

namespace rd {

// A ball of `radius` around `center`. A stretched object keeps it round: the largest of the
// object's scale factors sizes it.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    ColliderShape shapeAtScale(Vec3 scale) const override;
};

} // namespace rd
