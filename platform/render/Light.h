#pragma once

#include "platform/core/Component.h"

namespace rd {

// The scene's sun: it shines along its object's forward direction. The first active one counts.
class Light : public Component {
public:
    Color color{1.0f, 0.93f, 0.80f, 1};
    float intensity = 0.85f;

    void onEnable() override;
    void onDisable() override;
};

} // namespace rd
