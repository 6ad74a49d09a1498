#pragma once

#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace rd {

class Component;
class GameObject;

// One call that scene data binds to a widget's event: an operation of a component on a target
// object, with an optional argument written as text and read as the operation's argument type
// ("3", "0.5", "true", "Coin", "/Canvas/Panel"). Without an argument the operation gets the
// event's own value (a slider's value, a toggle's state, a field's text) when it takes one.
// The component may be left empty (the target's first component with the operation), and
// "GameObject" with "SetActive" switches the target on or off.
struct EventBinding {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    std::string argument;

    // Calls it on behalf of `sender`; a fault is one error line naming the sender and the event.
    void call(Component& sender, std::string_view event, const Value& eventValue) const;
    // What keeps it from being called, or "" when nothing does.
    std::string problem(const Component& sender) const;

    static void callAll(const std::vector<EventBinding>& bindings, Component& sender, std::string_view event,
                        const Value& eventValue = {});
    // Adds a line "field[i]: why" for each binding of the list that cannot be called (for
    // `raildrive validate`, which names the component).
    static void checkAll(const std::vector<EventBinding>& bindings, const Component& sender,
                         std::string_view field, std::vector<std::string>& problems);
};

} // namespace rd
