#pragma once

#include "platform/core/Component.h"

#include <vector>

// A camera that keeps to the train on show in the shop: behind it and above it, turning after
// the train's heading and rising after its height, looking at it.
class CamFollow : public rd::Component {
public:
    std::vector<rd::Ref<rd::GameObject>> targets; // one per train, in the shop's order
    rd::Ref<rd::GameObject> target;
    float distance = 10;
    float height = 5;
    float rotationDamping = 0;
    float heightDamping = 0;

    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    void takeTarget();
};
