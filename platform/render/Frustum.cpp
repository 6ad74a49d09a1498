#include "platform/render/Frustum.h"

namespace rd {

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix combine into the clip planes (Gribb and Hartmann); z runs -w..w.
    Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (auto& p : planes_) {
        float len = glm::length(Vec3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::intersects(const Bounds& box) const {
    if (box.empty()) return false;
    for (const auto& p : planes_) {
        // The corner furthest along the plane's normal decides.
        Vec3 far{p.x >= 0 ? box.max().x : box.min().x, p.y >= 0 ? box.max().y : box.min().y,
                 p.z >= 0 ? box.max().z : box.min().z};
        if (glm::dot(Vec3(p), far) + p.w < 0) return false;
    }
    return true;
}

bool Frustum::contains(Vec3 point) const {
    for (const auto& p : planes_)
        if (glm::dot(Vec3(p), point) + p.w < 0) return false;
    return true;
}

} // namespace rd
