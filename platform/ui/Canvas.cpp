/*
 * Keeps the shared list of enabled canvases in step with their enabling and disabling, and holds
 * the one banner height that layout reads for all canvases.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/EnabledList.h"
#include "platform/core/TypeRegistry.h"

namespace rd {

namespace {
// A static inside a function is set up on first use, so it is ready whichever source file
// initialises first.
float& bannerHeight() {
    static float height = 0;
    return height;
}
} // namespace

RD_ENUM(CanvasRenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera");

RD_COMPONENT(Canvas) {
    type.field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::onEnable() {
    EnabledList<Canvas>::add(*this);
}

void Canvas::onDisable() {
    EnabledList<Canvas>::remove(*this);
}

float Canvas::bannerSpace() {
    return bannerHeight();
}

void Canvas::setBannerSpace(float referenceUnits) {
    bannerHeight() = referenceUnits;
}

const std::vector<Ref<Canvas>>& Canvas::enabledCanvases() {
    return EnabledList<Canvas>::all();
}

} // namespace rd
