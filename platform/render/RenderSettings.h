#pragma once

#include "platform/core/Component.h"

namespace rd {

// How the scene's air and sky look: ambient light, distance fog and the sky gradient.
class RenderSettings : public Component {
public:
    Color ambientSky{0.55f, 0.60f, 0.70f, 1};
    Color ambientGround{0.42f, 0.36f, 0.30f, 1};
    bool fog = true;
    Color fogColor{0.86f, 0.84f, 0.80f, 1};
    float fogStart = 120;
    float fogEnd = 650;
    Color skyZenith{0.30f, 0.52f, 0.82f, 1};
    Color skyHorizon{0.93f, 0.86f, 0.74f, 1};
    Color skyGround{0.62f, 0.58f, 0.50f, 1};

    void onEnable() override;
    void onDisable() override;
};

} // namespace rd
