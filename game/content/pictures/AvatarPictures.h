#pragma once

#include "platform/ui/BuiltInPicture.h"

#include <vector>

namespace rd {

// The player's avatars, 256 pixels square: six friendly train drivers in round badges, each
// with a cap, hair, skin and clothes of their own, the face in the middle of the picture.
class AvatarPictures {
public:
    static std::vector<BuiltInPicture> list();
};

} // namespace rd
