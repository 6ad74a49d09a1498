#pragma once

#include "platform/ui/EventBinding.h"
#include "platform/ui/Selectable.h"

#include <vector>

namespace rd {

// A pressable button: a click (the finger lifting over the button it went down on) calls the
// scene's `onClick` bindings, then the listeners of `clicked`. Game buttons that act while held
// derive from it and extend onPointerDown / onPointerUp, calling the base first.
class Button : public Selectable {
public:
    std::vector<EventBinding> onClick;
    UiEvent<> clicked;

    void onPointerClick(const PointerEvent&) override { click(); }
    // What a click does; nothing while the button is switched off or not interactable.
    void click();
};

} // namespace rd
