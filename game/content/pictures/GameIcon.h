#pragma once

#include "platform/render/AppIcon.h"

namespace rd {

// The game's icon: the front of a warm orange locomotive with a lit headlight on a dark rounded
// tile, drawn pixel by pixel so that the game ships no picture files.
struct GameIcon {
    static AppIconPixels pixels();
};

} // namespace rd
