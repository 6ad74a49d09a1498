#pragma once

#include "game/run/LoseReason.h"
#include "platform/core/Component.h"

// A fail volume (below a fall, say): the player's train entering it loses the run, and in
// endless mode its distance is recorded first.
class LevelFail : public rd::Component {
public:
    LoseReason reason = LoseReason::Derailed; // what the lose panel says, unless a fall came first

    void onTriggerEnter(rd::Collider& other) override;
};
