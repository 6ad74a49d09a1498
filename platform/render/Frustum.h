#pragma once

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

#include <array>

namespace rd {

// The six planes of a camera's view volume, taken from its view-projection matrix, for
// telling whether a box can be seen at all.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    // False only when the box lies wholly outside one plane: it cannot be in view.
    bool intersects(const Bounds& box) const;
    bool contains(Vec3 point) const;

private:
    std::array<Vec4, 6> planes_{}; // inside where dot(plane.xyz, p) + plane.w >= 0
};

} // namespace rd
