#pragma once

#include "platform/core/Math.h"
#include "platform/physics/BodyConstraints.h"
#include "platform/physics/BodyDesc.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/BodyKind.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/Pose.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace rd {

// The rigid-body simulation of one scene: bodies with one collider each, stepped at a fixed
// rate, reporting trigger and collision events after every step.
//
// Poses set by the game (kinematic bodies every frame, dynamic bodies when teleported) are
// kept until the next step and handed to the bodies at its start; pose() already answers with
// them. After a step, pose() of a dynamic body gives where the simulation put it and
// movedBodies() lists the dynamic bodies that moved. events() lists what happened in the step,
// gathered once the step is over, so handlers may add, remove and change bodies freely.
//
// Kinematic bodies collide with everything, static bodies included, so a driven train that runs
// into a solid obstacle reports a collision. Pairs of static bodies never meet.
//
// Operations on an unknown body write an error to the log and do nothing; queries on one answer
// with defaults. The same calls in the same order give the same results bit for bit.
class PhysicsWorld {
public:
    static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

    explicit PhysicsWorld(Vec3 gravity = kDefaultGravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Gives an invalid id, after logging why, when the description cannot be built.
    BodyId addBody(const BodyDesc& desc);
    // A static infinite plane facing up at the given height.
    BodyId addGroundPlane(float height = 0, PhysicsMaterial material = {}, std::string name = "ground");
    // Pairs that the body was touching end with an exit event in the next step's events; the
    // removed body is named in them although the world no longer knows it.
    void removeBody(BodyId id);
    bool contains(BodyId id) const;
    std::size_t bodyCount() const;
    std::string name(BodyId id) const;

    void setPose(BodyId id, const Pose& pose);
    Pose pose(BodyId id) const;

    // Turns a body kinematic, dynamic or static, keeping its pose and its contacts. A kinematic
    // body that becomes dynamic goes on at the speed the game last moved it with.
    void setKind(BodyId id, BodyKind kind);
    BodyKind kind(BodyId id) const;
    bool isTrigger(BodyId id) const;

    // Velocities and impulses act on dynamic bodies only; a kinematic body's velocity is how
    // fast the game moved it in the last step.
    void setVelocity(BodyId id, Vec3 velocity);
    Vec3 velocity(BodyId id) const;
    void setAngularVelocity(BodyId id, Vec3 radiansPerSecond);
    Vec3 angularVelocity(BodyId id) const;
    void addImpulse(BodyId id, Vec3 impulse);                         // at the centre of mass
    void addImpulseAtPoint(BodyId id, Vec3 impulse, Vec3 worldPoint); // also turns the body

    void setGravityEnabled(BodyId id, bool enabled);
    bool gravityEnabled(BodyId id) const;
    void setConstraints(BodyId id, BodyConstraints constraints);
    void removeAllConstraints(BodyId id);
    BodyConstraints constraints(BodyId id) const;
    void setMaterial(BodyId id, PhysicsMaterial material);
    PhysicsMaterial material(BodyId id) const;

    // Advances the simulation by one step of the given length (the game uses 0.02 s) and
    // replaces the events and the moved bodies with those of this step.
    void step(float seconds);
    const std::vector<ContactEvent>& events() const;
    const std::vector<BodyId>& movedBodies() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace rd
