#pragma once

#include "platform/core/Component.h"

// Keeps a train sound's volume: silent when the effects are off, 0.2 for train 3, else 0.5.
class TrainSounds : public rd::Component {
public:
    void update() override;
};
