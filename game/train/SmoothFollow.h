#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The chase camera: behind and above the train in use, gliding between a near and a far pose.
class SmoothFollow : public rd::Component {
public:
    rd::Ref<rd::GameObject> target;
    float distance = 10;
    float height = 5;
    float rotationDamping = 0;
    float heightDamping = 0;
    float speed_lerp = 1;

    void start() override;
    void lateUpdate() override;
    // Shakes the camera about its place for `seconds`, by up to `metres`, dying away.
    void shake(float seconds, float metres);
    bool shaking() const { return shakeLeft_ > 0; }

private:
    bool takeTarget();
    void glideTowardsPose();
    void follow(const rd::Transform& aim);

    rd::Vec3 shakeOffset();

    bool targetTaken_ = false;
    float shakeSeconds_ = 0, shakeLeft_ = 0, shakeMetres_ = 0;
    rd::Vec3 shaken_{0}; // the offset of the last shake, taken off before the next follow
};
