#pragma once

#include <cstdint>
#include <string>

namespace rd {

// One input or window event, translated from the windowing library into plain data so that
// the rest of the engine never sees the library's own types. Positions are in drawable pixels
// (the same pixels the renderer draws in), with the origin at the top-left corner.
struct WindowEvent {
    enum class Type {
        Quit,
        Resized,
        FocusLost,
        FocusGained,
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        TextInput,
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadAxis,
        GamepadAdded,
        GamepadRemoved,
    };

    // Pointer buttons; a finger on a touch screen reports as Left with touch set.
    enum class Button { None, Left, Middle, Right };

    Type type = Type::Quit;

    // Resized: the new drawable size in pixels.
    int width = 0;
    int height = 0;

    // Pointer events.
    float x = 0;
    float y = 0;
    float deltaX = 0;
    float deltaY = 0;
    Button button = Button::None;
    bool touch = false;
    std::int64_t finger = 0; // with touch: the finger's id, the same from landing to lifting

    // KeyDown / KeyUp: the key's name as the keyboard layout shows it ("F11", "Escape", "A",
    // "Space") and its layout-independent scan code. repeat is set for auto-repeated downs.
    std::string key;
    int scanCode = 0;
    bool repeat = false;

    // TextInput: the typed text in UTF-8.
    std::string text;

    // Gamepad events: the pad's instance id, the button or axis by its standard name
    // ("a", "b", "dpup", "leftx", "righttrigger") and the axis value in [-1, 1].
    int gamepad = -1;
    std::string control;
    float value = 0;
};

} // namespace rd
