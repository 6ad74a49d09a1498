#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

// One pointer as the interface routes it: the mouse's primary button, or one finger on a touch
// screen. Each finger is a pointer of its own, so that the throttle and the brake can be held at once.
struct Pointer {
    static constexpr int kMouse = 0; // the mouse's id; fingers count up from 1 in the order they land

    int id = kMouse;
    Vec2 position{0, 0};
    bool held = false;
    bool down = false; // went down this frame
    bool up = false;   // came up this frame
};

// The pointer, the keys, typed text and the window's focus as the game reads them in a frame. The window
// feeds it from the mouse, touches and keys; the script runner feeds it the same way, so both take one path.
// The first finger to land while none is down plays the mouse's primary button (and its position and
// axes) until it lifts; every finger is also a pointer of its own. Positions are in window pixels,
// origin at the top left.
class Input {
public:
    static bool getMouseButton(int button);     // held
    static bool getMouseButtonDown(int button); // went down this frame
    static bool getMouseButtonUp(int button);   // came up this frame
    static Vec2 mousePosition();
    // "Mouse X" and "Mouse Y": the pointer's movement this frame (pixels / 10, y up).
    static float getAxis(std::string_view axis);
    // Key names ignore case: "w", "space", "escape", "left", "backspace", …
    static bool getKey(std::string_view key);     // held
    static bool getKeyDown(std::string_view key); // went down this frame
    // The text typed this frame, in UTF-8; "\b" stands for a backspace and "\n" for return.
    static const std::string& inputString();

    // Whether a text field is taking typed text; the window then turns on its text input.
    static void setTextInputWanted(bool wanted);
    static bool textInputWanted();

    // Fed by the window or the script runner, between frames. A button that goes down at a new
    // place lands there, as a finger does: the jump is not movement on the axes.
    static void pointerMoved(Vec2 position);
    static void pointerButton(int button, bool down, Vec2 position);
    // A finger, by the window's id for it, landing (down), lifting (up) or sliding.
    static void touch(std::int64_t finger, bool down, Vec2 position);
    static void touchMoved(std::int64_t finger, Vec2 position);
    // The mouse's primary button and each finger down or lifted this frame, mouse first, then
    // the fingers in the order they landed.
    static std::vector<Pointer> pointers();
    static void key(std::string_view key, bool down);
    static void textTyped(std::string_view utf8);
    static void releaseAll(); // focus lost: nothing stays held
    // The window's focus, fed between frames: losing it releases everything held, and every
    // focus listener hears of each change (a running level pauses when the focus goes).
    static void focusChanged(bool gained);
    static std::vector<std::function<void(bool)>>& focusListeners();
    // Called by the engine once the frame's work is done: "down this frame" becomes "held".
    static void endFrame();
};

} // namespace rd
