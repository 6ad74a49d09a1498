#pragma once

#include "platform/core/Component.h"
#include "platform/spline/Spline.h"

// A volume on the main line that sets a crossing's train off when the player's train passes it:
// until then the crossing line is held (its train stands), so that the train crosses in front
// of the player however long the mission was read or however slowly the line was driven.
class CrossingStart : public rd::Component {
public:
    rd::Ref<rd::Spline> crossingLine; // held until the player's train enters this volume

    void onTriggerEnter(rd::Collider& other) override;
};
