#pragma once

#include "platform/physics/Collider.h"

namespace rd {

// A box of `size` (full edge lengths in the object's own units) around `center`.
class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

protected:
    ColliderShape shapeAtScale(Vec3 scale) const override;
};

} // namespace rd
