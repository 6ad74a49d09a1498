#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactPoint.h"
#include "platform/physics/Rigidbody.h"

#include <cstddef>
#include <vector>

namespace rd {

// What Component::onCollisionEnter, onCollisionStay and onCollisionExit receive: the other
// collider of the pair, as seen from the receiving side. The references read empty once their
// object is gone, so a copy kept after the call is harmless.
struct Collision {
    Ref<Collider> collider;     // the other collider
    Ref<GameObject> gameObject; // the other collider's object
    Ref<Rigidbody> rigidbody;   // the Rigidbody the other collider belongs to; empty when it is static
    Ref<Collider> thisCollider; // the receiving side's collider, for bodies with several

    // Where the colliders touch; normals point away from the other collider towards this one, so
    // for a train that runs into a wall the train's normal points back out of the wall. Exits
    // have none.
    std::vector<ContactPoint> contacts;
    // The other body's velocity minus this one's, as they met in the step: its component along a
    // contact normal is positive while they close in. Static colliders count as still.
    Vec3 relativeVelocity{0, 0, 0};
    // The total impulse that pushed this side's body in the step, pointing away from the other.
    Vec3 impulse{0, 0, 0};

    std::size_t contactCount() const { return contacts.size(); }
    // Throws std::out_of_range with the other object's name when there is no such point; inside
    // a handler that becomes one error line.
    const ContactPoint& getContact(std::size_t index) const;
};

} // namespace rd
