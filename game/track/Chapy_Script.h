#pragma once

#include "platform/core/Component.h"

namespace rd {
class Slider;
}

// A zone where the throttle gives way to a second slider: while the player's train is inside,
// the first slider is hidden (keeping its value) and the second one shows that value; leaving
// the zone brings the first one back.
class Chapy_Script : public rd::Component {
public:
    rd::Ref<rd::GameObject> slider1; // each carries a Slider
    rd::Ref<rd::GameObject> slider2;

    void onTriggerStay(rd::Collider& other) override;
    void onTriggerExit(rd::Collider& other) override;

private:
    rd::Slider* sliderOn(const rd::GameObject& object) const;
};
