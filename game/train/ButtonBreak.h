#pragma once

#include "platform/ui/Button.h"

class SplineControllerInputRail;
struct Train;

// The brake: while it is held the throttle stands at the brake position and the brake sound
// plays; on release the throttle goes back to where it was.
class ButtonBreak : public rd::Button {
public:
    float temp = 0;
    int player = 0;

    void start() override;
    void onPointerDown(const rd::PointerEvent& event) override;
    void onPointerUp(const rd::PointerEvent& event) override;

private:
    int chooseTrain(const SplineControllerInputRail* throttle) const;
    SplineControllerInputRail* throttleController() const;
    Train* brakingTrain(SplineControllerInputRail& throttle) const;
    void showSavedThrottle(SplineControllerInputRail& throttle, bool braking);
};
