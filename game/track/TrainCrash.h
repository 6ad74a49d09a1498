#pragma once

#include "game/run/LoseReason.h"
#include "platform/core/Component.h"

// A solid obstacle on the line. The player's train running into it stops every track, blows up
// and shakes the phone at once; the loss follows 1 s later in endless mode, 3 s later otherwise.
class TrainCrash : public rd::Component {
public:
    rd::Ref<rd::GameObject> train;           // the player's train
    rd::Ref<rd::GameObject> Explosion;       // that train's explosion effect
    LoseReason reason = LoseReason::Crashed; // what the lose panel says the train ran into

    // The delayed step of a crash: the loss, after the endless distance record in endless mode.
    void MissionFailCall();

    void start() override;
    void onCollisionEnter(const rd::Collision& collision) override;

private:
    rd::GameObject* trainOfThisRun() const;
};
