#pragma once

#include "platform/core/Component.h"

// A finish volume that only the player's train can reach: it wins the level.
class LevelCompleteScript : public rd::Component {
public:
    void onTriggerEnter(rd::Collider& other) override;
};
