#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/engine/EngineSystem.h"
#include "platform/physics/BodyConstraints.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/BodyKind.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/ContactDelivery.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Pose.h"

#include <cstddef>
#include <string>
#include <vector>

namespace rd {

class Collider;
class Rigidbody;

// Runs the scene's colliders and rigidbodies on a PhysicsWorld. Each physics step, after the
// components' fixedUpdate():
//   1. Colliders that were switched off or destroyed leave the world; colliders switched on
//      since the last step join it; colliders whose shape, trigger flag or (dynamic) mass
//      changed are rebuilt; bodies whose Rigidbody appeared, went or turned kinematic change kind.
//   2. What the game changed since the last step reaches the bodies: transforms that were moved
//      (a kinematic body is driven there, any other is put there), materials, and the
//      Rigidbody's gravity, constraints, velocity and pushes (AddForce).
//   3. The world steps; dynamic bodies write their poses back to their Rigidbody's transform and
//      their velocity to its `velocity`.
//   4. Trigger and collision enter, stay and exit go to the components of both sides
//      (ContactDelivery.h), through Lifecycle::dispatch.
//
// Every pair reports one enter, a stay in each later step while it touches, and one exit. Bodies
// moved by the game meet everything, static colliders included: a train driven into a static
// obstacle reports one collision enter, however many frames its follower keeps pushing it.
//
// A collider that is switched off (it or its object) leaves in the next step, and the pairs it
// was in end with an exit, which reaches whatever is still switched on: the other side, and its
// own object's components when only the collider itself was switched off. A destroyed collider
// ends its pairs silently, on both sides. Anything that cannot be simulated (a box of size 0, a
// second collider on a dynamic body) is one error line naming the component, until it changes;
// a dynamic Rigidbody without a usable mass only follows its transform.
class PhysicsSystem final : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The running engine's physics, or null outside an engine.
    static PhysicsSystem* current();

    // Called by a collider when it is switched on; it joins the world in the next step.
    void track(Collider& collider);
    void physicsStep(double seconds) override;

    std::size_t bodyCount() const { return world_.bodyCount(); }

private:
    // One tracked collider and what its body was last given.
    struct Entry {
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;        // the one it belonged to in this step
        bool simulatesRigidbody = false; // the collider its Rigidbody is simulated and read back as
        BodyId body;                     // invalid while it cannot be simulated
        BodyKind kind = BodyKind::Static;
        ColliderShape shape;
        bool trigger = false;
        float mass = 1;
        PhysicsMaterial material;
        bool gravity = true;
        BodyConstraints constraints;
        Pose pose; // the collider's transform as last handed to the body or taken from it
        Vec3 velocityBeforeStep{0, 0, 0};
        std::string complaint; // the problem last logged for it, so that a lasting one is logged once
        bool complainedThisStep = false;
    };

    void dropSwitchedOff();
    void findRigidbodies();
    bool leftOut(Entry& entry);
    void updateBody(Entry& entry);
    BodyKind wantedKind(Entry& entry);
    void build(Entry& entry, BodyKind kind, const ColliderShape& shape);
    void retire(Entry& entry);
    void handOver(Entry& entry, float seconds);
    void handOverRigidbody(Entry& entry, Rigidbody& rb, float seconds);
    void writeBack();
    void moveToBody(Entry& entry, const Pose& body);
    void deliverEvents();
    void complain(Entry& entry, const std::string& problem);

    PhysicsWorld world_;
    std::vector<Entry> entries_; // in the order the colliders were switched on
    std::vector<std::pair<BodyId, ContactDelivery::Side>> retired_; // left in this step
    ContactDelivery::Sides sides_;
};

} // namespace rd
