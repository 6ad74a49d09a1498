/*
 * Checks a body description and returns the first problem as text, or empty text when there is
 * none. Shape, material and pose are checked for every kind; mass and velocities only for dynamic
 * bodies, so a static body with mass 0 passes.
 */
#include "platform/physics/BodyDesc.h"

#include "platform/core/Format.h"

#include <cmath>

namespace rd {
namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string motionProblem(const BodyDesc& desc) {
    if (desc.kind != BodyKind::Dynamic) return {};
    // Infinity is greater than 0, so the sign test alone would let it through.
    if (!std::isfinite(desc.mass) || !(desc.mass > 0))
        return format("a dynamic body needs a positive mass, got {}", desc.mass);
    if (!finite(desc.velocity) || !finite(desc.angularVelocity)) return "velocity is not finite";
    return {};
}

} // namespace

std::string BodyDesc::problem() const {
    if (auto p = shape.problem(); !p.empty()) return p;
    if (shape.type == ColliderShape::Type::GroundPlane && kind != BodyKind::Static)
        return "a ground plane can only be static";
    if (auto p = material.problem(); !p.empty()) return p;
    if (auto p = pose.problem(); !p.empty()) return p;
    return motionProblem(*this);
}

} // namespace rd
