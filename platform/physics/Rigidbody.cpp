/*
 * Gathers the pushes on a body between physics steps and hands them over as a single impulse.
 * AddForce sorts each push by its mode into one of four running sums; takeImpulse weighs these
 * with the mass and step length of that moment and zeroes them, so a second call in the same step
 * yields nothing new. The axis locks are six separate registered flags, which constraints and
 * setConstraints translate to and from BodyConstraints.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

#include <cmath>

namespace rd {

RD_COMPONENT(Rigidbody) {
    type.field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("velocity", &Rigidbody::velocity)
        .field("freezePositionX", &Rigidbody::freezePositionX)
        .field("freezePositionY", &Rigidbody::freezePositionY)
        .field("freezePositionZ", &Rigidbody::freezePositionZ)
        .field("freezeRotationX", &Rigidbody::freezeRotationX)
        .field("freezeRotationY", &Rigidbody::freezeRotationY)
        .field("freezeRotationZ", &Rigidbody::freezeRotationZ)
        .operation("FreezeAll", &Rigidbody::FreezeAll)
        .operation("RemoveAllConstraints", &Rigidbody::RemoveAllConstraints)
        .operation("AddImpulse", &Rigidbody::AddImpulse)
        .check([](const Rigidbody& rb, std::vector<std::string>& problems) {
            if (rb.isKinematic) return;
            // Infinity would pass the comparison alone, hence the finite test beside it.
            if (!(std::isfinite(rb.mass) && rb.mass > 0))
                problems.push_back(
                    format("mass must be positive for a body that is not kinematic, got {}", rb.mass));
            if (const std::size_t n = rb.colliderCount(); n > 1)
                problems.push_back(
                    format("a dynamic body is simulated as one collider, but {} colliders belong to it", n));
        });
}

std::size_t Rigidbody::colliderCount() const {
    std::size_t count = 0;
    // The search also finds colliders below a nested Rigidbody; comparing the attached body leaves
    // those out.
    for (const Collider* c : gameObject().getComponentsInChildren<Collider>(true))
        if (c->attachedRigidbody() == this) ++count;
    return count;
}

BodyConstraints Rigidbody::constraints() const {
    return {{freezePositionX, freezePositionY, freezePositionZ},
            {freezeRotationX, freezeRotationY, freezeRotationZ}};
}

void Rigidbody::setConstraints(const BodyConstraints& constraints) {
    freezePositionX = constraints.freezePosition.x;
    freezePositionY = constraints.freezePosition.y;
    freezePositionZ = constraints.freezePosition.z;
    freezeRotationX = constraints.freezeRotation.x;
    freezeRotationY = constraints.freezeRotation.y;
    freezeRotationZ = constraints.freezeRotation.z;
}

void Rigidbody::FreezeAll() {
    setConstraints(BodyConstraints::freezeAll());
}

void Rigidbody::RemoveAllConstraints() {
    setConstraints(BodyConstraints::none());
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    // The sums only grow until the next step, so one NaN let in here would spoil every later push
    // of that mode.
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) {
        Log::error(format("{}: AddForce: the force ({}, {}, {}) is not finite; ignored", describe(), force.x,
                          force.y, force.z));
        return;
    }
    switch (mode) {
    case ForceMode::Force:
        pendingForce_ += force;
        break;
    case ForceMode::Acceleration:
        pendingAcceleration_ += force;
        break;
    case ForceMode::Impulse:
        pendingImpulse_ += force;
        break;
    case ForceMode::VelocityChange:
        pendingVelocityChange_ += force;
        break;
    }
}

Vec3 Rigidbody::takeImpulse(float stepSeconds) {
    // Each sum becomes mass times velocity. With mass 2 and a step of 0.02, a force of 10 adds
    // 0.2, an acceleration of 10 adds 0.4, an impulse of 1 adds 1 and a velocity change of 1 adds
    // 2.
    const Vec3 impulse = pendingForce_ * stepSeconds + pendingAcceleration_ * (mass * stepSeconds) +
                         pendingImpulse_ + pendingVelocityChange_ * mass;
    pendingForce_ = pendingAcceleration_ = pendingImpulse_ = pendingVelocityChange_ = Vec3(0);
    return impulse;
}

} // namespace rd
