#pragma once

#include "platform/core/Component.h"

// The finish volume. In career and racing the player's train entering it wins the level and a
// computer-driven train entering it loses it (the rival got there first). In endless mode there
// is no finish: whatever enters hands the endless train on to the level's first track again.
class LevelComplete : public rd::Component {
public:
    void onTriggerEnter(rd::Collider& other) override;

private:
    void sendEndlessTrainRound();
};
