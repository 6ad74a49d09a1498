/*
 * Searches a subtree's buttons for one click entry that matches both the target, by identity, and
 * the operation's name, and stops at the first.
 */
#include "game/ui/BoundButtons.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

bool BoundButtons::anyCalls(const rd::GameObject& under, const rd::GameObject& target,
                            std::string_view operation) {
    for (const rd::Button* button : under.getComponentsInChildren<rd::Button>(true))
        for (const rd::EventBinding& binding : button->onClick)
            if (binding.target.get() == &target && binding.operation == operation) return true;
    return false;
}
