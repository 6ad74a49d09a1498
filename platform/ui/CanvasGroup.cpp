/*
 * Registers the group's fields and a SetAlpha operation, through which a scene's event bindings
 * can fade a branch.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/TypeRegistry.h"

namespace rd {

RD_COMPONENT(CanvasGroup) {
    type.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .operation("SetAlpha", &CanvasGroup::setAlpha);
}

} // namespace rd
