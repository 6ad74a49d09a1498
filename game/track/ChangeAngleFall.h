#pragma once

#include "platform/core/Component.h"

// A track volume that chooses the chase camera's pose for the rest of the run: far while
// `changeAngle` is set, near otherwise. The flag lives for the whole program.
class ChangeAngleFall : public rd::Component {
public:
    static bool changeAngle;

    void onTriggerEnter(rd::Collider& other) override;
};
