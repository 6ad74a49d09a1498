#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace rd {

enum class KeyAction : int {
    Click,      // a press of the key clicks the target button, as a tap does
    Hold,       // the target is held down while the key is (the brake)
    SliderStep, // each press (and every 0.2 s while held) moves the target slider by `step`
    SliderPush, // each press pushes the target slider to the end that `step` points to
};

// One key (or gamepad control) of a scene's keyboard and gamepad controls. Keys are named as the
// window names them ("W", "Up", "Space", "Escape"; case does not matter); gamepad buttons as
// "pad a", "pad start", "pad leftshoulder"; stick and trigger directions as "pad lefty-",
// "pad lefty+", "pad righttrigger".
struct KeyBinding {
    std::string key;
    Ref<GameObject> target;
    KeyAction action = KeyAction::Click;
    float step = 0.25f;
};

// Lets desktop players drive with the keyboard and a gamepad through the very operations that
// the on-screen controls call: a click runs the button's click, a hold runs its pointer-down and
// pointer-up handlers, a slider step sets the slider's value as a drag does (its listeners are
// told). Only controls that are active and interactable respond, and only where a tap on the
// control would land: a panel over it takes the key as it would take the finger. A key press
// acts through the first of its bindings whose control it reaches, and only that one.
class KeyBindings : public Component {
public:
    std::vector<KeyBinding> bindings;

    void update() override;
    void onDisable() override;

private:
    struct Held {
        bool down = false;
        bool acted = false; // the press reached its control (and so its release will)
        double nextRepeat = 0;
    };
    bool press(const KeyBinding& binding);
    void release(const KeyBinding& binding);
    std::vector<Held> held_;
};

} // namespace rd
