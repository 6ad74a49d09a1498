#pragma once

#include "platform/core/Math.h"

#include <string>

namespace rd {

// The solid volume of a body, in the body's own frame. Boxes and spheres may sit off the
// body's origin (their centre); the body's mass is centred on the shape. A ground plane is the
// body's local XZ plane facing +Y, infinite, and only static bodies may have one.
struct ColliderShape {
    enum class Type { Box, Sphere, GroundPlane };

    Type type = Type::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f}; // boxes
    float radius = 0.5f;                // spheres
    Vec3 centre{0, 0, 0};               // boxes and spheres

    static ColliderShape box(Vec3 halfExtents, Vec3 centre = {0, 0, 0}) {
        return {Type::Box, halfExtents, 0.5f, centre};
    }
    static ColliderShape sphere(float radius, Vec3 centre = {0, 0, 0}) {
        return {Type::Sphere, {0.5f, 0.5f, 0.5f}, radius, centre};
    }
    static ColliderShape groundPlane() { return {Type::GroundPlane, {0.5f, 0.5f, 0.5f}, 0.5f, {0, 0, 0}}; }

    // Empty when the shape can be built, otherwise why not.
    std::string problem() const;
};

} // namespace rd
