#pragma once

#include "platform/ui/BuiltInPicture.h"

#include <vector>

namespace rd {

// The faces that controls and panels stand on: the primary and secondary buttons and the title
// ribbon (nine-sliced, to stretch sideways), the dialog panel (nine-sliced), the round icon
// button, the three looks of a level button (plain, locked, current) and of a day tile of the
// reward calendar (claimable, claimed, waiting). Text goes in labels on top of them.
class FacePictures {
public:
    static std::vector<BuiltInPicture> list();

    // Where a day tile's badge (the clock of a day still to come, the check of a claimed one)
    // sits: its centre as shares of the tile's width and height from the top-left corner, its
    // radius as a share of the width. The labels laid on a tile keep clear of it.
    static constexpr float kDayBadgeX = 0.84f;
    static constexpr float kDayBadgeY = 0.672f;
    static constexpr float kDayBadgeRadius = 0.14f;
};

} // namespace rd
