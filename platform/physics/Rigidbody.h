#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/BodyConstraints.h"
#include "platform/physics/ForceMode.h"

#include <cstddef>

namespace rd {

// Makes the colliders on its object and below it move. A dynamic body (not kinematic) is moved
// by the simulation, and each physics step writes its pose back to this object's transform; a
// kinematic one goes wherever the game (a spline follower, say) puts the transforms, and pushes
// dynamic bodies aside. Setting a transform of a dynamic body moves it there outright.
//
// The colliders carry the shape; a Rigidbody without any collider does not move. A kinematic
// Rigidbody moves all the colliders on its object and below it (up to a nested Rigidbody). A
// dynamic one is simulated as one collider (a solid one before a trigger, one on its own object
// before one below it); further colliders have no part in physics while it is dynamic (an error
// line says so, and `raildrive validate` reports it). Colliders of one Rigidbody never report
// contacts with each other.
//
// Fields may be changed at any time and reach the simulation in the next physics step;
// `velocity` is read back after every step.
class Rigidbody : public Component {
public:
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    Vec3 velocity{0, 0, 0}; // world units per second; for a kinematic body, how fast the game moved it
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    BodyConstraints constraints() const;
    void setConstraints(const BodyConstraints& constraints);
    // Holds the body where it is, in position and rotation on all three axes.
    void FreezeAll();
    void RemoveAllConstraints();

    // Pushes a dynamic body in world axes in the next physics step; kinematic bodies ignore it.
    // Pushes add up until the step takes them.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddImpulse(Vec3 impulse) { AddForce(impulse, ForceMode::Impulse); }

    // The colliders that belong to this body: on its object and below, up to a nested Rigidbody.
    std::size_t colliderCount() const;

private:
    friend class PhysicsSystem;

    // All pushes since the last step as one impulse, for a step of this length; clears them.
    Vec3 takeImpulse(float stepSeconds);

    Vec3 pendingForce_{0, 0, 0};
    Vec3 pendingAcceleration_{0, 0, 0};
    Vec3 pendingImpulse_{0, 0, 0};
    Vec3 pendingVelocityChange_{0, 0, 0};
    Vec3 velocityReadBack_{0, 0, 0}; // what the last step left in `velocity`, to see the game's changes
};

} // namespace rd
