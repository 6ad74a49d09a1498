#pragma once

#include "platform/core/Math.h"

#include <string>

namespace rd {

// Where a body is: the position of its origin and its rotation, in world space.
struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation = glm::identity<Quat>();

    // Empty when a body can be put there, otherwise why not.
    std::string problem() const;

    bool operator==(const Pose&) const = default;
};

} // namespace rd
