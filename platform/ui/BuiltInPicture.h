#pragma once

#include "platform/core/Math.h"
#include "platform/ui/PictureCanvas.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <string>

namespace rd {

// One of the interface's pictures that the game draws itself: its name, its size in pixels,
// how its drawing is laid out and, for stretchable faces, the edges that keep their size.
struct BuiltInPicture {
    std::string name;
    int width = 128;
    int height = 128;
    float unitsAcross = 100; // design units over the picture's width
    // Nine-slice edges in design units (left, bottom, right, top); zero for a plain picture.
    Vec4 border{0};
    float pixelsPerUnit = 1; // picture pixels per canvas unit, for sliced faces
    std::function<void(PictureCanvas&)> draw;

    Sprite make() const;
};

} // namespace rd
