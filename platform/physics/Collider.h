#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsMaterial.h"

namespace rd {

class Rigidbody;

// The solid or trigger volume of a scene object. Without a Rigidbody on its object or an
// ancestor it is static; with a kinematic one it goes where the game puts its transform; with a
// dynamic one the simulation moves it (see PhysicsSystem.h for when changes reach the
// simulation). Its size follows the object's scale.
//
// Fields may change at run time: a new material (as a crash does), `isTrigger`, `center` or the
// size reach the simulation in the next physics step.
class Collider : public Component {
public:
    bool isTrigger = false;   // reports what passes through and stops nothing
    Vec3 center{0, 0, 0};     // in the object's own axes and units, before scaling
    PhysicsMaterial material; // friction and bounciness of the surface

    // The Rigidbody on this object or the nearest ancestor that has one; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The volume in the body's frame (the object's world position and rotation), scaled by the
    // object's world scale.
    ColliderShape shape() const;

    // Tells the physics system; a subclass that overrides it calls it too.
    void onEnable() override;

protected:
    virtual ColliderShape shapeAtScale(Vec3 scale) const = 0;
};

} // namespace rd
