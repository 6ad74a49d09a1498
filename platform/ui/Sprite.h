#pragma once

#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace rd {

// A picture for the interface, as images show it: RGBA pixels, how many of them make one canvas
// unit, and the edges that keep their size when the picture is stretched (nine-slice), so that
// a rounded panel keeps round corners at any size. Sprites are shared assets, named in scene
// data and found through the sprite library.
class Sprite {
public:
    static constexpr const char* kAssetKind = "Sprite";

    explicit Sprite(Image picture, Vec4 border = {0, 0, 0, 0}, float pixelsPerUnit = 1);

    const Image& picture() const { return picture_; }
    int width() const { return picture_.width(); }
    int height() const { return picture_.height(); }
    // Left, bottom, right and top edges in picture pixels; all zero for a plain picture.
    Vec4 border() const { return border_; }
    bool sliced() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    Image picture_;
    Vec4 border_;
    float pixelsPerUnit_;
};

} // namespace rd
