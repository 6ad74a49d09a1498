#pragma once

#include <string>

namespace rd {

// Surface of a collider. Two touching surfaces use the average of their values.
struct PhysicsMaterial {
    float friction = 0.6f; // 0 slides freely; 1 or more grips
    float bounciness = 0;  // 0 does not bounce, 1 bounces back at full speed

    // Empty when the values make sense, otherwise why not.
    std::string problem() const;

    bool operator==(const PhysicsMaterial&) const = default;
};

} // namespace rd
