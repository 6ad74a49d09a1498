#pragma once

#include "platform/core/Component.h"

#include <vector>

// Switches on one train of its own list and puts it on its level's first track.
class FreeModeHandler : public rd::Component {
public:
    int currentTrain = 0;
    rd::Ref<rd::GameObject> activeTrain;
    std::vector<rd::Ref<rd::GameObject>> PlayerTrains;
    rd::Ref<rd::GameObject> Level;

    void ChangeTrain();
    void start() override;
};
