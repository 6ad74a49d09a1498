#pragma once

#include "platform/core/Component.h"

// A level crossing: the player's train passing it marks the last car made in the scene as
// having crossed.
class CrossAvoid : public rd::Component {
public:
    void onTriggerEnter(rd::Collider& other) override;
};
