#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rd {
class GameObject;
class Spline;
} // namespace rd

// Plants the environment's trackside scenery along the lines, never within `clearance` metres
// of any of them, from a seed so that a level always looks the same.
//
// The plants stand on the ground at the height of `parent`, 12 to 60 m off the lines on both
// sides, at most one per 8 m of line on each side, under one child "Scenery" of `parent`, in
// cells of 200 m whose models are combined for drawing. Plant while `parent` is active: only
// active models are combined, the others draw one by one.
class LevelScenery {
public:
    static bool knows(std::string_view environment); // countryside, town, mountains, desert, snow, airport
    static void plant(rd::GameObject& parent, std::string_view environment,
                      const std::vector<const rd::Spline*>& lines, std::uint32_t seed,
                      float clearance = 9.0f);
};
