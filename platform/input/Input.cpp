#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace rd {
namespace {

constexpr int kButtons = 3;
constexpr float kPixelsPerAxisUnit = 10.0f;

struct InputState {
    std::array<bool, kButtons> held{};
    std::array<bool, kButtons> down{};
    std::array<bool, kButtons> up{};
    Vec2 position{0, 0};
    Vec2 movement{0, 0};
    std::set<std::string, std::less<>> keysHeld;
    std::set<std::string, std::less<>> keysDown;
    std::string typed;
    bool textInputWanted = false;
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
    auto& s = state();
    s.movement += position - s.position;
    s.position = position;
}

void Input::pointerButton(int button, bool down, Vec2 position) {
    if (!valid(button)) return;
    auto& s = state();
    if (down && !anyHeld())
        s.position = position;
    else
        pointerMoved(position);
    if (down && !s.held[button]) s.down[button] = true;
    if (!down && s.held[button]) s.up[button] = true;
    s.held[button] = down;
}

void Input::key(std::string_view key, bool down) {
    auto& s = state();
    const std::string name = keyName(key);
    if (down) {
        if (!s.keysHeld.count(name)) s.keysDown.insert(name);
        s.keysHeld.insert(name);
    } else {
        s.keysHeld.erase(name);
    }
}

void Input::textTyped(std::string_view utf8) {
    state().typed += utf8;
}

void Input::releaseAll() {
    auto& s = state();
    for (int b = 0; b < kButtons; ++b)
        if (s.held[b]) {
            s.held[b] = false;
            s.up[b] = true;
        }
    s.keysHeld.clear();
}

void Input::focusChanged(bool gained) {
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
    s.keysDown.clear();
    s.typed.clear();
}

} // namespace rd
