#pragma once

#include "platform/core/Component.h"

// A road vehicle on its own follower: when the player's train hits it, it stops and explodes.
// The run goes on.
class CarCrash : public rd::Component {
public:
    rd::Ref<rd::GameObject> explosionParticle;

    void onCollisionEnter(const rd::Collision& collision) override;
};
