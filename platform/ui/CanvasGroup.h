#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rd {

// Fades, freezes or lets the pointer through a whole branch of the interface: `alpha`
// multiplies the opacity of everything on its object and below (groups below multiply in
// theirs), `interactable` off makes every widget below refuse the pointer, and
// `blocksRaycasts` off lets the pointer pass through to what lies underneath.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void setAlpha(float a) { alpha = clamp01(a); }
};

} // namespace rd
