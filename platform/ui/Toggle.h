#pragma once

#include "platform/ui/EventBinding.h"
#include "platform/ui/Selectable.h"

#include <vector>

namespace rd {

// An on/off switch: a click flips `isOn`, the `checkmark` object shows while it is on, and each
// change calls the `onValueChanged` bindings and then the listeners of `valueChanged` with the
// new state. Without a checkmark the toggle draws itself as a sliding switch.
class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<GameObject> checkmark;
    std::vector<EventBinding> onValueChanged;
    UiEvent<bool> valueChanged;

    void setIsOn(bool on); // tells when the state changes
    void setIsOnWithoutNotify(bool on);
    // Shows or hides the checkmark for the state; the interface does it every frame.
    void refreshVisuals();

    void onEnable() override { refreshVisuals(); }
    void onPointerClick(const PointerEvent&) override;
};

} // namespace rd
