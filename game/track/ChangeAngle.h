#pragma once

#include "platform/core/Component.h"

class SmoothFollow;

// A camera volume that lifts the chase camera as the player's train enters ("AngleOn") or
// lowers it again ("AngleOff"). The new height applies at once; the camera's own glide then
// carries on from it.
class ChangeAngle : public rd::Component {
public:
    rd::Ref<rd::GameObject> Camera; // the chase camera, with its SmoothFollow

    void onTriggerEnter(rd::Collider& other) override;
};
