#pragma once

#include "platform/physics/BodyConstraints.h"
#include "platform/physics/BodyKind.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/Pose.h"

#include <string>

namespace rd {

// Everything needed to add one body to a PhysicsWorld.
struct BodyDesc {
    std::string name; // shown in diagnostics, usually the scene object's name
    BodyKind kind = BodyKind::Static;
    ColliderShape shape;
    bool trigger = false; // a trigger reports what passes through it and stops nothing
    PhysicsMaterial material;
    Pose pose;

    // Dynamic bodies only.
    float mass = 1;
    bool gravity = true;
    Vec3 velocity{0, 0, 0};
    Vec3 angularVelocity{0, 0, 0}; // radians per second about world axes
    BodyConstraints constraints;

    // Empty when the world can add the body, otherwise why not.
    std::string problem() const;
};

} // namespace rd
