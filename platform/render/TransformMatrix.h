#pragma once

#include "platform/core/Math.h"

namespace rd {

// Matrices for placing things: position, rotation (a quaternion or Euler angles in degrees,
// in the game's Z-X-Y order) and scale, applied scale first, then rotation, then position.
class TransformMatrix {
public:
    static Mat4 translation(Vec3 position);
    static Mat4 compose(Vec3 position, Quat rotation, Vec3 scale = Vec3(1));
    static Mat4 compose(Vec3 position, Vec3 eulerDegrees, Vec3 scale = Vec3(1));
};

} // namespace rd
