#pragma once

// Vectors, quaternions and matrices for the whole game, with the helpers that gameplay code
// uses (interpolation of numbers and of angles, clamping, moving towards a value).
//
// The world is authored with +Y up, +Z forward and +X to the right (a left-handed frame, as
// the scenes are written). Euler angles are in degrees at every interface and are applied in
// the order Z, then X, then Y (roll, pitch, yaw), so that (0, 90, 0) turns forward to +X.
#define GLM_FORCE_XYZW_ONLY
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace rd {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A colour with opacity, 0 to 1 per channel.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

Quat quatFromEuler(Vec3 degrees);
Vec3 eulerFromQuat(Quat q);                     // each angle in [0, 360)
Quat lookRotation(Vec3 forward, Vec3 up = kUp); // identity for a zero direction
Quat fromToRotation(Vec3 from, Vec3 to);

float clamp01(float v);
float lerp(float a, float b, float t);      // t clamped to [0, 1]
float lerpAngle(float a, float b, float t); // degrees, the shorter way round
float moveTowards(float current, float target, float maxDelta);
float deltaAngle(float current, float target); // in (-180, 180]
Vec3 lerp(Vec3 a, Vec3 b, float t);
bool approximatelyEqual(float a, float b);

} // namespace rd
