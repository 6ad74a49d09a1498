/*
 * Registers the button type and runs a click: the scene's bindings first, then the listeners added
 * in code.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeRegistry.h"

namespace rd {

RD_COMPONENT(Button) {
    type.extends<Selectable>()
        .field("onClick", &Button::onClick)
        .operation("Click", &Button::click)
        .check([](const Button& b, std::vector<std::string>& problems) {
            // Reports each binding that could not be called, without calling it.
            EventBinding::checkAll(b.onClick, b, "onClick", problems);
        });
}

void Button::click() {
    if (!acceptsPointer()) return;
    EventBinding::callAll(onClick, *this, "onClick");
    tell(clicked, "click listener");
}

} // namespace rd
