#pragma once

#include "platform/core/Component.h"
#include "platform/scene/Prefab.h"

// Builds a level's scenery from a template at a fixed pose (the airport's pose depends on the
// level) and combines its geometry for drawing.
class SpawnEnv : public rd::Component {
public:
    rd::Asset<rd::Prefab> Env;
    bool isAirport = false;

    void start() override;
};
