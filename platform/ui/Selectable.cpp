/*
 * Works out whether a widget can be used, which tint that gives and which image wears it, afresh
 * on each call.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

namespace rd {

RD_COMPONENT(Selectable) {
    type.field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::isInteractable() const {
    if (!interactable) return false;
    // The walk starts at the widget's own object; a single enabled group that is not interactable
    // forbids it, and a disabled group has no say.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const CanvasGroup* group : o->getComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    return true;
}

Color Selectable::tint() const {
    // Disabled is tested before pressed, so it wins while a finger is still down.
    if (!isInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

UiImage* Selectable::graphic() const {
    if (UiImage* image = targetGraphic.get()) return image;
    return getComponent<UiImage>();
}

} // namespace rd
