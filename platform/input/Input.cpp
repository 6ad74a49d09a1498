/*
 * Holds the input in one shared state: events from the window or the script write to it, the
 * getters read it, and endFrame() clears what lasts a single frame. The mouse feeds both the
 * shared buttons and a pointer of its own; a finger has its own pointer, and the primary finger
 * also goes through the same button code as the mouse. A press and release between two endFrame()
 * calls leave both down and up set, so a quick tap is still seen.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <vector>

namespace rd {
namespace {

constexpr int kButtons = 3;
constexpr float kPixelsPerAxisUnit = 10.0f;

// A finger as the window names it, and the pointer it is.
struct Finger {
    std::int64_t windowId = 0;
    Pointer pointer;
    bool primary = false; // plays the mouse's primary button
};

struct InputState {
    // The buttons as the game reads them: the mouse's, with the primary finger as button 0.
    std::array<bool, kButtons> held{};
    std::array<bool, kButtons> down{};
    std::array<bool, kButtons> up{};
    Vec2 position{0, 0};
    Vec2 movement{0, 0};
    std::set<std::string, std::less<>> keysHeld;
    std::set<std::string, std::less<>> keysDown;
    std::string typed;
    bool textInputWanted = false;
    Pointer mouse;               // the mouse's own primary button, without the fingers
    std::vector<Finger> fingers; // down now, or lifted this frame
    // Ids count up and are not reused when a finger lifts, so a new finger differs from a lifted
    // one that is still listed.
    int nextFingerId = Pointer::kMouse + 1;
};

InputState& state() {
    static InputState s;
    return s;
}

bool valid(int button) {
    return button >= 0 && button < kButtons;
}
bool anyHeld() {
    const auto& held = state().held;
    return std::any_of(held.begin(), held.end(), [](bool h) { return h; });
}

// The window names keys as the layout prints them ("Space", "A"); the game asks in lower case.
std::string keyName(std::string_view key) {
    std::string name(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void moveTo(Vec2 position) {
    auto& s = state();
    // Adds up over the frame's events, so getAxis() sees the sum of several small moves.
    s.movement += position - s.position;
    s.position = position;
}

// A button that goes down at a new place lands there, as a finger does.
void pressButton(int button, bool down, Vec2 position) {
    auto& s = state();
    // With nothing held, a press at (300, 200) after (10, 10) adds no movement. While another
    // button is held, the same jump counts as a drag.
    if (down && !anyHeld())
        s.position = position;
    else
        moveTo(position);
    // The edges compare against the old state, so held must be written last; a repeated down sets
    // no second edge.
    if (down && !s.held[button]) s.down[button] = true;
    if (!down && s.held[button]) s.up[button] = true;
    s.held[button] = down;
}

// The same edge rule as in pressButton(), for a single pointer.
void setHeld(Pointer& p, bool down) {
    if (down && !p.held) p.down = true;
    if (!down && p.held) p.up = true;
    p.held = down;
}

// Matches held fingers only: a window id that lifts and lands again within a frame gets a new
// entry, and the lifted one keeps its up edge.
Finger* heldFinger(std::int64_t windowId) {
    for (Finger& f : state().fingers)
        if (f.windowId == windowId && f.pointer.held) return &f;
    return nullptr;
}

bool primaryFingerHeld() {
    const auto& fingers = state().fingers;
    return std::any_of(fingers.begin(), fingers.end(),
                       [](const Finger& f) { return f.primary && f.pointer.held; });
}

} // namespace

bool Input::getMouseButton(int button) {
    return valid(button) && state().held[button];
}
bool Input::getMouseButtonDown(int button) {
    return valid(button) && state().down[button];
}
bool Input::getMouseButtonUp(int button) {
    return valid(button) && state().up[button];
}
Vec2 Input::mousePosition() {
    return state().position;
}

float Input::getAxis(std::string_view axis) {
    if (axis == "Mouse X") return state().movement.x / kPixelsPerAxisUnit;
    // Window y grows downwards, hence the sign: 25 pixels down reads as -2.5.
    if (axis == "Mouse Y") return -state().movement.y / kPixelsPerAxisUnit;
    return 0;
}

bool Input::getKey(std::string_view key) {
    return state().keysHeld.count(keyName(key)) > 0;
}
bool Input::getKeyDown(std::string_view key) {
    return state().keysDown.count(keyName(key)) > 0;
}
const std::string& Input::inputString() {
    return state().typed;
}

void Input::setTextInputWanted(bool wanted) {
    state().textInputWanted = wanted;
}
bool Input::textInputWanted() {
    return state().textInputWanted;
}

void Input::pointerMoved(Vec2 position) {
    moveTo(position);
    state().mouse.position = position;
}

void Input::pointerButton(int button, bool down, Vec2 position) {
    if (!valid(button)) return;
    pressButton(button, down, position);
    // The other buttons have no pointer; they show up only through the getMouseButton calls.
    if (button != 0) return;
    state().mouse.position = position;
    setHeld(state().mouse, down);
}

void Input::touch(std::int64_t finger, bool down, Vec2 position) {
    auto& s = state();
    Finger* f = heldFinger(finger);
    if (down && f) { // a second landing of a finger that is down: it slid there
        touchMoved(finger, position);
        return;
    }
    if (!down && !f) return; // lifting a finger that never landed
    if (down) {
        // Decided once, at landing: a second finger stays secondary even after the first lifts,
        // and a finger that lands while the mouse button is held never plays the mouse.
        const bool primary = !primaryFingerHeld() && !s.mouse.held;
        s.fingers.push_back({finger, Pointer{s.nextFingerId++, position}, primary});
        // Taken after the push, which may move the vector's elements.
        f = &s.fingers.back();
    }
    f->pointer.position = position;
    setHeld(f->pointer, down);
    if (f->primary) pressButton(0, down, position);
}

void Input::touchMoved(std::int64_t finger, Vec2 position) {
    Finger* f = heldFinger(finger);
    if (!f) return;
    f->pointer.position = position;
    if (f->primary) moveTo(position);
}

std::vector<Pointer> Input::pointers() {
    std::vector<Pointer> all{state().mouse};
    for (const Finger& f : state().fingers)
        all.push_back(f.pointer);
    return all;
}

void Input::key(std::string_view key, bool down) {
    auto& s = state();
    const std::string name = keyName(key);
    if (down) {
        // Tested before the insert below, so a key that repeats while held does not count as newly
        // pressed.
        if (!s.keysHeld.count(name)) s.keysDown.insert(name);
        s.keysHeld.insert(name);
    } else {
        s.keysHeld.erase(name);
    }
}

void Input::textTyped(std::string_view utf8) {
    state().typed += utf8;
}

// Buttons and pointers get an up edge, while keys just stop being held. A finger that lifts
// afterwards is no longer found by heldFinger(), so touch() ignores it.
void Input::releaseAll() {
    auto& s = state();
    for (int b = 0; b < kButtons; ++b)
        if (s.held[b]) {
            s.held[b] = false;
            s.up[b] = true;
        }
    setHeld(s.mouse, false);
    for (Finger& f : s.fingers)
        setHeld(f.pointer, false);
    s.keysHeld.clear();
}

void Input::focusChanged(bool gained) {
    // Released before the listeners run, so they already see nothing held.
    if (!gained) releaseAll();
    for (auto& listener : focusListeners())
        listener(gained);
}

std::vector<std::function<void(bool)>>& Input::focusListeners() {
    static std::vector<std::function<void(bool)>> listeners;
    return listeners;
}

void Input::endFrame() {
    auto& s = state();
    s.down = {};
    s.up = {};
    s.movement = {0, 0};
    // Lifted fingers stay listed until here, so that pointers() can report their up edge for the
    // frame.
    std::erase_if(s.fingers, [](const Finger& f) { return !f.pointer.held; });
    s.mouse.down = s.mouse.up = false;
    for (Finger& f : s.fingers)
        f.pointer.down = f.pointer.up = false;
    s.keysDown.clear();
    s.typed.clear();
}

} // namespace rd
