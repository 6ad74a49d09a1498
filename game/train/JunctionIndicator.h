#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Label.h"

#include <string>

class MDJunctionControl;

// Shows on the lever's panel how the next junction ahead of the train in use is set: straight
// on, or onto its branch to the left or the right. A player who pushes the lever sees the points
// change, and sees them come back when a right junction springs back or a second push left
// returns a left one to straight.
class JunctionIndicator : public rd::Component {
public:
    rd::Ref<rd::Label> label;
    rd::Color straightColor{1.0f, 0.82f, 0.4f, 1};
    rd::Color turnedColor{0.56f, 0.88f, 0.94f, 1};
    rd::Color noneColor{0.7f, 0.7f, 0.7f, 1};

    // The junction data of the next junction ahead of the train's front axle on its track, or
    // null when there is none before the end of the track.
    const MDJunctionControl* nextJunction() const;
    // "STRAIGHT", "LEFT" or "RIGHT": where the junction sends the train now.
    static std::string settingOf(const MDJunctionControl& junction);

    void update() override;
};
