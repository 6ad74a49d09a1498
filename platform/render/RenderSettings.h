#pragma once

#include "platform/core/Component.h"
#include "platform/render/Lighting.h"

namespace rd {

// How the scene's air and sky look: ambient light, distance fog and the sky gradient.
class RenderSettings : public Component {
public:
    // The renderer's own defaults, so that a scene without settings looks the same.
    Color ambientSky = Lighting{}.ambientSky;
    Color ambientGround = Lighting{}.ambientGround;
    bool fog = Lighting{}.fog;
    Color fogColor = Lighting{}.fogColor;
    float fogStart = Lighting{}.fogStart;
    float fogEnd = Lighting{}.fogEnd;
    Color skyZenith = Lighting{}.skyZenith;
    Color skyHorizon = Lighting{}.skyHorizon;
    Color skyGround = Lighting{}.skyGround;

    void onEnable() override;
    void onDisable() override;
};

} // namespace rd
