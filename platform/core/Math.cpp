/*
 * Turns Euler angles and directions into quaternions and back, and interpolates numbers, vectors
 * and angles. The quaternion functions share one convention: columns are right, up, forward, and
 * roll applies first.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace rd {
namespace {

// fmod keeps the sign, so -90 becomes 270. Values within 0.0001 of a full turn become 0, which
// also catches a tiny negative that rounds up to 360.
float wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f - 1e-4f) w = 0;
    return w;
}

} // namespace

Quat quatFromEuler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return glm::normalize(qy * qx * qz);
}

Vec3 eulerFromQuat(Quat q) {
    // Inverse of qy * qx * qz: read the rotation matrix's columns.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine just past 1, where asin would give NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // Pitch comes back within 90 degrees of level, so (120, 0, 0) returns as the equal rotation
    // (60, 180, 180).
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // looking straight up or down: fold the roll into the yaw
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // With up parallel to the direction the cross product vanishes, so another axis stands in,
    // chosen not to be parallel too.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.z) < 0.9f ? kForward : kRight, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

// From 350 to 10 the remainder is -340, which becomes 20; exactly -180 becomes 180.
float deltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

bool approximatelyEqual(float a, float b) {
    // The tolerance is absolute: from 128 up, neighbouring floats lie further apart than this, so
    // only identical values pass.
    return std::abs(a - b) < 1e-5f;
}

} // namespace rd
