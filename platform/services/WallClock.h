#pragma once

#include <chrono>
#include <functional>

namespace rd {

// The calendar time that a service stamps its records with. Services take one at construction so
// that tests can set the date and hour instead of waiting for them.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

inline WallClock systemWallClock() {
    return [] { return std::chrono::system_clock::now(); };
}

} // namespace rd
