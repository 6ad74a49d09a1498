/*
 * A click flips the state through setIsOn, which updates the checkmark before it tells the scene's
 * bindings and then the code's listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/TypeRegistry.h"

namespace rd {

RD_COMPONENT(Toggle) {
    type.extends<Selectable>()
        .field("isOn", &Toggle::isOn)
        .field("checkmark", &Toggle::checkmark)
        .field("onValueChanged", &Toggle::onValueChanged)
        .operation("SetIsOn", &Toggle::setIsOn)
        .check([](const Toggle& t, std::vector<std::string>& problems) {
            EventBinding::checkAll(t.onValueChanged, t, "onValueChanged", problems);
        });
}

void Toggle::setIsOn(bool on) {
    // Setting the present state again tells nobody, so a handler that repeats the same value
    // starts no loop.
    if (on == isOn) return;
    isOn = on;
    refreshVisuals();
    EventBinding::callAll(onValueChanged, *this, "onValueChanged", Value(isOn));
    // Reads isOn afresh: if a binding has changed it meanwhile, the listeners get the newer state.
    tell(valueChanged, "value-changed listener", isOn);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn = on;
    refreshVisuals();
}

void Toggle::refreshVisuals() {
    if (GameObject* mark = checkmark.get(); mark && mark->activeSelf() != isOn) mark->setActive(isOn);
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (acceptsPointer()) setIsOn(!isOn);
}

} // namespace rd
