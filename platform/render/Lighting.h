#pragma once

#include "platform/core/Math.h"

namespace rd {

// The light of a scene: one sun, ambient light from the sky above and the ground below,
// distance fog, and the sky's gradient behind everything. The defaults are a warm late
// afternoon.
struct Lighting {
    Vec3 sunDirection = glm::normalize(Vec3(-0.45f, -0.75f, 0.5f)); // the way the light travels
    Color sunColor{1.0f, 0.93f, 0.80f, 1};
    float sunIntensity = 0.85f;
    Color ambientSky{0.55f, 0.60f, 0.70f, 1};
    Color ambientGround{0.42f, 0.36f, 0.30f, 1};

    bool fog = true;
    Color fogColor{0.86f, 0.84f, 0.80f, 1};
    float fogStart = 120;
    float fogEnd = 650;

    Color skyZenith{0.30f, 0.52f, 0.82f, 1};
    Color skyHorizon{0.93f, 0.86f, 0.74f, 1};
    Color skyGround{0.62f, 0.58f, 0.50f, 1};
};

} // namespace rd
