#pragma once

#include "platform/core/Component.h"

// A volume that plays its object's sound as the player's train enters. A train of several
// tagged bodies does not start the sound over while it still plays.
class PlaySound : public rd::Component {
public:
    void onTriggerEnter(rd::Collider& other) override;
};
