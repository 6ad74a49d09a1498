#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace rd {

enum class CanvasRenderMode : int { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of an interface: its children are laid out on a canvas of `referenceResolution`
// scaled to the window (matching its height), drawn on top of the 3D view (overlay), or through
// `worldCamera` (camera mode).
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<GameObject> worldCamera;
    Vec2 referenceResolution{1280, 720};
    int sortingOrder = 0;
    // The one canvas that draws the banner ad itself; every other overlay canvas is laid out
    // above the strip the banner takes, so that no control hides under it.
    bool drawsBanner = false;

    void onEnable() override;
    void onDisable() override;
    // The canvases switched on now, in the order they were switched on.
    static const std::vector<Ref<Canvas>>& enabledCanvases();
    // The height along the bottom of the screen, in reference units, that a shown banner takes
    // (0 while none shows).
    static float bannerSpace();
    static void setBannerSpace(float referenceUnits);
};

} // namespace rd
