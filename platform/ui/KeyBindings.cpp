#include "platform/ui/KeyBindings.h"

#include "platform/core/Format.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace rd {
namespace {

constexpr double kRepeatSeconds = 0.2;

// The control the binding reaches, or null when it is switched off or not interactable.
template <class T> T* reachable(const KeyBinding& binding) {
    GameObject* target = binding.target.get();
    if (!target || !target->activeInHierarchy()) return nullptr;
    T* control = target->getComponent<T>();
    return control && control->isActiveAndEnabled() && control->isInteractable() ? control : nullptr;
}

} // namespace

RD_ENUM(KeyAction, "Click", "Hold", "SliderStep");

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
                const bool wantsSlider = b.action == KeyAction::SliderStep;
                if (b.key.empty()) problems.push_back(format("bindings[{}]: no key", i));
                if (!target)
                    problems.push_back(format("bindings[{}] ({}): no target", i, b.key));
                else if (wantsSlider ? !target->getComponent<Slider>() : !target->getComponent<Button>())
                    problems.push_back(format("bindings[{}] ({}): {} has no {}", i, b.key, target->path(),
                                              wantsSlider ? "Slider" : "Button"));
            }
        });
}

void KeyBindings::press(const KeyBinding& binding) {
    switch (binding.action) {
    case KeyAction::Click:
        if (auto* button = reachable<Button>(binding))
            Lifecycle::dispatch(*button, "click", [&] { button->click(); });
        break;
    case KeyAction::Hold:
        if (auto* button = reachable<Button>(binding))
            Lifecycle::dispatch(*button, "onPointerDown", [&] { button->onPointerDown(PointerEvent{}); });
        break;
    case KeyAction::SliderStep:
        if (auto* slider = reachable<Slider>(binding))
            Lifecycle::dispatch(*slider, "setValue", [&] { slider->setValue(slider->value + binding.step); });
        break;
    }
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

void KeyBindings::update() {
    held_.resize(bindings.size());
    const double now = Time::unscaledTime();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const KeyBinding& b = bindings[i];
        Held& h = held_[i];
        const bool down = Input::getKey(b.key);
        if (down && !h.down) {
            h = {true, now + kRepeatSeconds};
            press(b);
        } else if (down && b.action == KeyAction::SliderStep && now >= h.nextRepeat) {
            h.nextRepeat = now + kRepeatSeconds;
            press(b);
        } else if (!down && h.down) {
            h.down = false;
            release(b);
        }
    }
}

void KeyBindings::onDisable() {
    for (std::size_t i = 0; i < held_.size() && i < bindings.size(); ++i)
        if (held_[i].down) release(bindings[i]);
    held_.clear();
}

} // namespace rd
