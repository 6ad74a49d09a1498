/*
 * Registers the label and its alignment names with the type registry, so that scene data can set
 * them.
 */
#include "platform/ui/Label.h"

#include "platform/core/TypeRegistry.h"

namespace rd {

// The names stand in the order of the enumerators; change both together.
RD_ENUM(TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
        "LowerLeft", "LowerCenter", "LowerRight");

RD_COMPONENT(Label) {
    type.field("text", &Label::text)
        .field("fontSize", &Label::fontSize)
        .field("color", &Label::color)
        .field("alignment", &Label::alignment)
        .field("bold", &Label::bold)
        .field("raycastTarget", &Label::raycastTarget)
        .operation("SetText", &Label::setText);
}

} // namespace rd
