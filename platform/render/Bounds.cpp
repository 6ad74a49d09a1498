/*
 * Grows an axis-aligned box from points and other boxes, with a flag that tells an empty box from
 * a single point at the origin.
 */
#include "platform/render/Bounds.h"

namespace rd {

Bounds::Bounds(Vec3 min, Vec3 max) {
    add(min);
    add(max);
}

void Bounds::add(Vec3 point) {
    if (empty_) {
        // The first point replaces the zero defaults, which would otherwise pull the origin into
        // the box.
        min_ = max_ = point;
        empty_ = false;
        return;
    }
    min_ = glm::min(min_, point);
    max_ = glm::max(max_, point);
}

void Bounds::add(const Bounds& other) {
    if (other.empty_) return;
    add(other.min_);
    add(other.max_);
}

Bounds Bounds::transformed(const Mat4& transform) const {
    Bounds out;
    if (empty_) return out;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of corner choose the maximum on x, y and z: corner 5 is (max, min, max).
        Vec3 p{corner & 1 ? max_.x : min_.x, corner & 2 ? max_.y : min_.y, corner & 4 ? max_.z : min_.z};
        out.add(Vec3(transform * Vec4(p, 1.0f)));
    }
    return out;
}

bool Bounds::contains(Vec3 p) const {
    return !empty_ && glm::all(glm::greaterThanEqual(p, min_)) && glm::all(glm::lessThanEqual(p, max_));
}

} // namespace rd
