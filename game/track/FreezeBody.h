#pragma once

#include "platform/core/Component.h"

// A volume tagged "FreezeOn" holds the player's train body still in position and rotation as it
// enters; one tagged "FreezeOff" lets it go again.
class FreezeBody : public rd::Component {
public:
    void onTriggerEnter(rd::Collider& other) override;
};
