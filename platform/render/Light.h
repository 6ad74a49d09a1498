#pragma once

#include "platform/core/Component.h"
#include "platform/render/Lighting.h"

namespace rd {

// The scene's sun: it shines along its object's forward direction. The first active one counts.
class Light : public Component {
public:
    Color color = Lighting{}.sunColor;
    float intensity = Lighting{}.sunIntensity;

    void onEnable() override;
    void onDisable() override;
};

} // namespace rd
