#pragma once

#include "platform/core/Component.h"

// A trigger volume on the track near the first junction; the lever tutorial itself is the
// level controller's, so passing it changes nothing.
class TurnTutorial : public rd::Component {
public:
    void onTriggerEnter(rd::Collider& other) override;
};
