/*
 * Draws the picture with its callback, if any, and wraps the pixels as a sprite, turning the
 * border from design units into picture pixels.
 */
#include "platform/ui/BuiltInPicture.h"

namespace rd {

Sprite BuiltInPicture::make() const {
    PictureCanvas canvas(width, height, unitsAcross);
    if (draw) draw(canvas);
    return Sprite(canvas.image(), border * canvas.pixelsPerUnit(), pixelsPerUnit);
}

} // namespace rd
