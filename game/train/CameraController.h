#pragma once

#include "platform/core/Component.h"

#include <cstdint>

// A camera that the player spins about the vertical axis by dragging; the spin dies away.
class CameraController : public rd::Component {
public:
    float _lerpRate = 0;
    float _xRotation = 0;
    float _yYRotation = 0;

    void Rotate(float xMovement, float yMovement);

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    std::uint64_t subscription_ = 0;
};
