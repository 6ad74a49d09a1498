#pragma once

#include "platform/core/Component.h"

// Keeps its object turned toward the train in use.
class LookAtScript : public rd::Component {
public:
    rd::Ref<rd::GameObject> trainLook;

    void start() override;
    void update() override;

private:
    bool takeTarget();

    bool targetTaken_ = false;
};
