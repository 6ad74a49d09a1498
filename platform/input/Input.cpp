#include "platform/input/Input.h"

#include <array>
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
};

InputState& state() {
    static InputState s;
    return s;
}

bool valid(int button) {
    return button >= 0 && button < kButtons;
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
    return state().keysHeld.count(key) > 0;
}
bool Input::getKeyDown(std::string_view key) {
    return state().keysDown.count(key) > 0;
}

void Input::pointerMoved(Vec2 position) {
    auto& s = state();
    s.movement += position - s.position;
    s.position = position;
}

void Input::pointerButton(int button, bool down, Vec2 position) {
    if (!valid(button)) return;
    pointerMoved(position);
    auto& s = state();
    if (down && !s.held[button]) s.down[button] = true;
    if (!down && s.held[button]) s.up[button] = true;
    s.held[button] = down;
}

void Input::key(std::string_view key, bool down) {
    auto& s = state();
    if (down) {
        if (!s.keysHeld.count(key)) s.keysDown.emplace(key);
        s.keysHeld.emplace(key);
    } else {
        if (auto it = s.keysHeld.find(key); it != s.keysHeld.end()) s.keysHeld.erase(it);
    }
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

void Input::endFrame() {
    auto& s = state();
    s.down = {};
    s.up = {};
    s.movement = {0, 0};
    s.keysDown.clear();
}

} // namespace rd
