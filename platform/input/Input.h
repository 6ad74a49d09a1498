#pragma once

#include "platform/core/Math.h"

#include <string>
#include <string_view>

namespace rd {

// The pointer and the keys as the game reads them in a frame. The window feeds it from the
// mouse, touches and keys; the script runner feeds it the same way, so both take one path.
// A touch is the primary button. Positions are in window pixels, origin at the top left.
class Input {
public:
    static bool getMouseButton(int button);     // held
    static bool getMouseButtonDown(int button); // went down this frame
    static bool getMouseButtonUp(int button);   // came up this frame
    static Vec2 mousePosition();
    // "Mouse X" and "Mouse Y": the pointer's movement this frame (pixels / 10, y up).
    static float getAxis(std::string_view axis);
    static bool getKey(std::string_view key);     // held: "w", "space", "escape", "left", …
    static bool getKeyDown(std::string_view key); // went down this frame

    // Fed by the window or the script runner, between frames.
    static void pointerMoved(Vec2 position);
    static void pointerButton(int button, bool down, Vec2 position);
    static void key(std::string_view key, bool down);
    static void releaseAll(); // focus lost: nothing stays held
    // Called by the engine once the frame's work is done: "down this frame" becomes "held".
    static void endFrame();
};

} // namespace rd
