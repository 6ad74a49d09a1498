#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Label.h"

#include <optional>
#include <string>

// The racing display of how far the player's train is ahead of the rival or behind it, in
// metres along the level's main line: both trains' fronts are taken to the point of the main
// line beside them, so that a rival on its parallel line and a player on a branch compare fairly.
// Its object shows only in a level that has a rival.
class RaceGap : public rd::Component {
public:
    rd::Ref<rd::Label> label;
    rd::Ref<rd::GameObject> panel; // shown while there is a race, hidden otherwise

    // Metres by which the player leads (negative: the rival leads); none without a race.
    std::optional<float> gap() const;
    static std::string describe(float metres);

    void update() override;
};
