#pragma once

#include "platform/ui/BuiltInPicture.h"

#include <vector>

namespace rd {

// What the reward pop-ups and the reward calendar show, 256 pixels square: a stack of coins,
// a gift box and a locomotive's silhouette on a sunburst (a train unlocked).
class RewardPictures {
public:
    static std::vector<BuiltInPicture> list();
};

} // namespace rd
