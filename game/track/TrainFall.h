#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsMaterial.h"

// A volume where the track ends over a drop. Whatever enters switches every track off; the
// player's train also falls: voice-overs and train sounds go quiet, the fall sound plays, and
// its body is thrown forward and given gravity. The run ends through whatever it lands in.
class TrainFall : public rd::Component {
public:
    rd::PhysicsMaterial mat; // given to the falling train's box collider

    void onTriggerEnter(rd::Collider& other) override;

private:
    void dropTrain(rd::Collider& body);
};
