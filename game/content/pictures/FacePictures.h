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
};

} // namespace rd
