#pragma once

#include "platform/ui/BuiltInPicture.h"

#include <vector>

namespace rd {

// The larger drawings: the two first-play tutorial panels (a hand on the throttle lever with
// its up and down arrows, a hand on the turn lever with its left and right arrows, 384 pixels
// square), the start-up splash (a locomotive coming down the rails at sunset, 512 square) and
// the cards of the three modes (career, racing, endless; 256 × 320, room for a label below).
class IllustrationPictures {
public:
    static std::vector<BuiltInPicture> list();
};

} // namespace rd
