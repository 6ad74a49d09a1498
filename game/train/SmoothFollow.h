#pragma once

#include "platform/core/Component.h"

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

private:
    bool takeTarget();
    void glideTowardsPose();
    void follow(const rd::Transform& aim);

    bool targetTaken_ = false;
};
