#include "platform/ui/Sprite.h"

#include <algorithm>

namespace rd {

Sprite::Sprite(Image picture, Vec4 border, float pixelsPerUnit)
    : picture_(std::move(picture)), border_(glm::max(border, Vec4(0))),
      pixelsPerUnit_(std::max(pixelsPerUnit, 0.01f)) {
    // Edges wider than the picture would slice it inside out.
    border_.x = std::min(border_.x, float(picture_.width()) / 2);
    border_.z = std::min(border_.z, float(picture_.width()) / 2);
    border_.y = std::min(border_.y, float(picture_.height()) / 2);
    border_.w = std::min(border_.w, float(picture_.height()) / 2);
}

} // namespace rd
