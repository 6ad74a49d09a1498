/*
 * Stores only local values and works out world values by recursing up the parent chain at each
 * call, so nothing cached can go stale when a parent moves. The world setters go the other way and
 * convert into the parent's space before storing.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace rd {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    // Solves parent * local = world for local; normalizing keeps rounding errors from building up.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    const Vec3 direction = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(direction) < 1e-6f) return;
    setRotation(lookRotation(direction, worldUp));
}

Mat4 Transform::localMatrix() const {
    // Applied to a point, this scales first, then rotates, then translates.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorld() const {
    const Transform* p = parent();
    return p ? p->localToWorld() * localMatrix() : localMatrix();
}

} // namespace rd
