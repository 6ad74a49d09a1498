#include "platform/ui/KeyBindings.h"

#include "platform/core/Format.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cctype>

namespace rd {
namespace {

constexpr double kRepeatSeconds = 0.2;

// The same covering rule as the pointer's: a control on a canvas takes a key only where a tap on
// its middle would reach it, so nothing drives behind an open mission box, pause or result
// panel. A control that has no place on a screen has nothing over it.
bool tapWouldLand(const GameObject& target, const Component& control) {
    const auto placed = CanvasLayout::locate(target, Screen::width(), Screen::height());
    if (!placed) return true;
    return PointerRouter::hitTest(placed->pixels.center()).handler == &control;
}

// The control the binding reaches, or null when it is switched off, not interactable or covered.
template <class T> T* reachable(const KeyBinding& binding) {
    GameObject* target = binding.target.get();
    if (!target || !target->activeInHierarchy()) return nullptr;
    T* control = target->getComponent<T>();
    if (!control || !control->isActiveAndEnabled() || !control->isInteractable()) return nullptr;
    return tapWouldLand(*target, *control) ? control : nullptr;
}

bool sameKey(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

RD_ENUM(KeyAction, "Click", "Hold", "SliderStep", "SliderPush");

RD_RECORD(KeyBinding) {
    type.field("key", &KeyBinding::key)
        .field("target", &KeyBinding::target)
        .field("action", &KeyBinding::action)
        .field("step", &KeyBinding::step);
}

RD_COMPONENT(KeyBindings) {
    type.field("bindings", &KeyBindings::bindings)
        .check([](const KeyBindings& k, std::vector<std::string>& problems) {
            for (std::size_t i = 0; i < k.bindings.size(); ++i) {
                const KeyBinding& b = k.bindings[i];
                GameObject* target = b.target.get();
                const bool wantsSlider =
                    b.action == KeyAction::SliderStep || b.action == KeyAction::SliderPush;
                if (b.key.empty()) problems.push_back(format("bindings[{}]: no key", i));
                if (!target)
                    problems.push_back(format("bindings[{}] ({}): no target", i, b.key));
                else if (wantsSlider ? !target->getComponent<Slider>() : !target->getComponent<Button>())
                    problems.push_back(format("bindings[{}] ({}): {} has no {}", i, b.key, target->path(),
                                              wantsSlider ? "Slider" : "Button"));
            }
        });
}

bool KeyBindings::press(const KeyBinding& binding) {
    switch (binding.action) {
    case KeyAction::Click:
        if (auto* button = reachable<Button>(binding)) {
            Lifecycle::dispatch(*button, "click", [&] { button->click(); });
            return true;
        }
        break;
    case KeyAction::Hold:
        if (auto* button = reachable<Button>(binding)) {
            Lifecycle::dispatch(*button, "onPointerDown", [&] { button->onPointerDown(PointerEvent{}); });
            return true;
        }
        break;
    case KeyAction::SliderStep:
        if (auto* slider = reachable<Slider>(binding)) {
            Lifecycle::dispatch(*slider, "setValue", [&] { slider->setValue(slider->value + binding.step); });
            return true;
        }
        break;
    case KeyAction::SliderPush:
        if (auto* slider = reachable<Slider>(binding)) {
            const float end = binding.step < 0 ? slider->minValue : slider->maxValue;
            Lifecycle::dispatch(*slider, "setValue", [&] { slider->setValue(end); });
            return true;
        }
        break;
    }
    return false;
}

void KeyBindings::release(const KeyBinding& binding) {
    if (binding.action != KeyAction::Hold) return;
    // The release reaches the button even if it has gone non-interactable or been hidden meanwhile:
    // a held key that lets go is a finger lifting.
    GameObject* target = binding.target.get();
    auto* button = target ? target->getComponent<Button>() : nullptr;
    if (button && button->enabled())
        Lifecycle::dispatch(*button, "onPointerUp", [&] { button->onPointerUp(PointerEvent{}); });
}

// A key pressed now acts once, as one tap lands on one control: through the first of its bindings
// whose control it reaches. So Escape can both open the pause panel and close it again without
// doing both at one press.
void KeyBindings::update() {
    held_.resize(bindings.size());
    const double now = Time::unscaledTime();
    std::vector<std::string_view> actedNow;
    const auto hasActed = [&](std::string_view key) {
        return std::any_of(actedNow.begin(), actedNow.end(),
                           [&](std::string_view k) { return sameKey(k, key); });
    };
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const KeyBinding& b = bindings[i];
        Held& h = held_[i];
        const bool down = Input::getKey(b.key);
        if (down && !h.down) {
            h = {true, false, now + kRepeatSeconds};
            if (hasActed(b.key)) continue;
            h.acted = press(b);
            if (h.acted) actedNow.push_back(b.key);
        } else if (down && h.acted && b.action == KeyAction::SliderStep && now >= h.nextRepeat) {
            h.nextRepeat = now + kRepeatSeconds;
            press(b);
        } else if (!down && h.down) {
            const bool acted = h.acted;
            h = {};
            if (acted) release(b);
        }
    }
}

void KeyBindings::onDisable() {
    for (std::size_t i = 0; i < held_.size() && i < bindings.size(); ++i)
        if (held_[i].down && held_[i].acted) release(bindings[i]);
    held_.clear();
}

} // namespace rd
