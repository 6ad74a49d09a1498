/*
 * Registers the image's fields, enum names and operations by the names that scene data uses.
 */
#include "platform/ui/UiImage.h"

#include "platform/core/TypeRegistry.h"

namespace rd {

RD_ENUM(FillMethod, "Horizontal", "Vertical", "Radial");
RD_ENUM(FillOrigin, "Left", "Right", "Bottom", "Top");

// SetFillAmount and SetAlpha go through the setters, so 1.5 is stored as 1; the fields are bound
// to the members themselves, without that clamp.
RD_COMPONENT_NAMED(UiImage, "Image") {
    type.field("color", &UiImage::color)
        .field("sprite", &UiImage::sprite)
        .field("fillAmount", &UiImage::fillAmount)
        .field("fillMethod", &UiImage::fillMethod)
        .field("fillOrigin", &UiImage::fillOrigin)
        .field("fillClockwise", &UiImage::fillClockwise)
        .field("preserveAspect", &UiImage::preserveAspect)
        .field("raycastTarget", &UiImage::raycastTarget)
        .operation("SetFillAmount", &UiImage::setFillAmount)
        .operation("SetAlpha", &UiImage::setAlpha);
}

} // namespace rd
