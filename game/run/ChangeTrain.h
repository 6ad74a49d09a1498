#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

// A trigger volume: each body of the player's train leaving it switches to the next train set.
class ChangeTrain : public rd::Component {
public:
    rd::Ref<rd::AudioSource> chSound;

    void onTriggerExit(rd::Collider& other) override;
};
