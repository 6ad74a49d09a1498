#pragma once

#include "platform/core/Math.h"

namespace rd {

// One moment of the pointer (a finger, or the mouse's primary button) as a widget receives it.
// Positions are in screen pixels from the top-left corner, as Input reports them.
struct PointerEvent {
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0}; // where the finger went down
    Vec2 delta{0, 0};         // movement since the previous event of this press
};

} // namespace rd
