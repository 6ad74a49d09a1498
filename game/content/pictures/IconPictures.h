#pragma once

#include "platform/ui/BuiltInPicture.h"

#include <vector>

namespace rd {

// The interface's icons, 128 pixels square. The glyphs (play, pause, settings, home, restart,
// next, back, horn, camera, brake, sound on and off, music, check, cross, video) are white with
// a soft shadow so that an image's colour tints them; the objects (trophy, lock, star, coin,
// clock, and the highlight ring put round a chosen item) have their own colours.
class IconPictures {
public:
    static std::vector<BuiltInPicture> list();
};

} // namespace rd
