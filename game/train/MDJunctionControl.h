#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Slider.h"

#include <cstdint>

// The junction at one control point: whether a follower that reaches it leaves for the
// connected spline, switched by the on-screen turn lever (-1 left, 0 centre, 1 right).
class MDJunctionControl : public rd::Component {
public:
    bool UseJunction = false;
    rd::Ref<rd::Slider> turnSlider;
    bool isLeft = false;
    bool isRight = false;

    void Toggle();
    void BackToPosition();
    void BackToPos();

    void start() override;
    void onDestroy() override;

private:
    std::uint64_t subscription_ = 0;
};
