#pragma once

#include "platform/core/Component.h"
#include "platform/spline/SplineFollower.h"

// A camera volume that pulls the chase camera back and starts a follower of the scene as the
// player's train enters ("AngleOn"), and brings the camera nearer again ("AngleOff").
class ChangeAngleMode : public rd::Component {
public:
    rd::Ref<rd::GameObject> Camera;     // the chase camera, with its SmoothFollow
    rd::Ref<rd::SplineFollower> spline; // started on "AngleOn"; nothing stops it again

    static bool change_val; // set by "AngleOn", cleared by "AngleOff"; lives across scene loads

    void onTriggerEnter(rd::Collider& other) override;
};
