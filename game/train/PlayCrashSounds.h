#pragma once

#include "platform/core/Component.h"
#include "platform/scene/Prefab.h"

// Plays a crash sound and leaves an explosion where something hits the object.
class PlayCrashSounds : public rd::Component {
public:
    rd::Asset<rd::Prefab> explosion;

    void onCollisionEnter(const rd::Collision& collision) override;
};
