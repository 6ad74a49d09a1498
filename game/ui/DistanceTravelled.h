#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Label.h"

// The distance counter of endless mode. It is a tally of frames, not of track: while it counts,
// the distance shown rises by one every 500 frames unless the throttle stands at the brake on
// that very frame. The fail triggers of endless mode stop it and store what it shows.
class DistanceTravelled : public rd::Component {
public:
    static rd::Ref<DistanceTravelled> instance;

    float totalDistance = 0;
    bool record = true;
    rd::Vec3 lastPosition{0, 0, 0};
    rd::Ref<rd::Label> DistanceText;
    float DistanceSpeed = 0.1f;
    int DistanceShown = 0;
    float value = 0;

    void RecordDistance();
    void ToggleRecord();

    void awake() override;
    void start() override;
    void update() override;

private:
    bool throttleAtBrake() const;
};
