#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/spline/SplineFollower.h"

#include <vector>

// One drivable train of the throttle controller's list: the followers that the throttle
// drives and the train's engine, brake and horn sounds.
struct Train {
    std::vector<rd::Ref<rd::SplineFollower>> splineController;
    rd::Ref<rd::AudioSource> Engine;
    rd::Ref<rd::AudioSource> Brakes;
    rd::Ref<rd::AudioSource> hornSFX;
};
