#pragma once

#include "platform/core/Component.h"

// A finish volume that brakes the player's train as it wins: the throttle goes to the brake
// position and stays there, with brake sound and smoke, while the second slider shows where
// the throttle stood.
class LevelWinScript : public rd::Component {
public:
    float temp = 0; // the throttle's value when the train entered

    // Bound in the scene: switches every track off.
    void DisableSupline();

    void onTriggerEnter(rd::Collider& other) override;
};
