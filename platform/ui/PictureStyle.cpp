/*
 * Composes the game's shared look from shapes, paints and canvas calls. The drawing routines that
 * cast a shadow or glow lay down the soft blur first and the sharper fills after it, while pointer
 * builds an outline for the caller to fill.
 */
#include "platform/ui/PictureStyle.h"

#include <cmath>

namespace rd {

void PictureStyle::dropShadow(PictureCanvas& canvas, const PictureShape& shape, float drop, float softness) {
    canvas.blur(shape.moved({0, drop}), softness, kShadow);
}

void PictureStyle::sheen(PictureCanvas& canvas, const PictureShape& shape, float top, float bottom,
                         float strength) {
    const PictureShape::Bounds& b = shape.bounds();
    // Reaches one unit past the shape's box on both sides, so that the band limits the veil just
    // at top and bottom.
    const PictureShape band = PictureShape::box({b.min.x - 1, top}, {b.max.x + 1, bottom});
    canvas.fill(shape & band, PicturePaint::vertical(top, bottom, {1, 1, 1, strength}, {1, 1, 1, 0}));
}

void PictureStyle::raised(PictureCanvas& canvas, const PictureShape& face, float depth, const Face& colours,
                          float outline, float shine) {
    const PictureShape lip = face.moved({0, depth});
    const PictureShape whole = face | lip;
    dropShadow(canvas, whole.grown(outline), 1.5f, 2.5f);
    // The outline is the grown silhouette filled with ink; the lip and face that follow cover all
    // but its rim, so the order matters.
    canvas.fill(whole.grown(outline), kInk);
    canvas.fill(lip, colours.lip);
    const PictureShape::Bounds& b = face.bounds();
    canvas.fill(face, PicturePaint::vertical(b.min.y, b.max.y, colours.top, colours.bottom));
    // Six hundredths of the shorter side, 3 for a face of 100 by 50, keeps the sheen clear of the
    // edge.
    const float inset = std::min(b.max.x - b.min.x, b.max.y - b.min.y) * 0.06f;
    if (shine > 0) sheen(canvas, face.grown(-inset), b.min.y, b.min.y + (b.max.y - b.min.y) * 0.5f, shine);
}

void PictureStyle::glyph(PictureCanvas& canvas, const PictureShape& shape) {
    canvas.blur(shape.moved({0, 2.5f}), 2.5f, {kInk.r, kInk.g, kInk.b, 0.4f});
    canvas.fill(shape, kWhite);
}

void PictureStyle::sparkle(PictureCanvas& canvas, Vec2 c, float size, Color color) {
    const float w = size * 0.22f;
    canvas.blur(PictureShape::circle(c, size * 0.5f), size * 0.5f,
                {color.r, color.g, color.b, color.a * 0.35f});
    canvas.fill(PictureShape::smooth({{c.x, c.y - size},
                                      {c.x + w, c.y - w},
                                      {c.x + size, c.y},
                                      {c.x + w, c.y + w},
                                      {c.x, c.y + size},
                                      {c.x - w, c.y + w},
                                      {c.x - size, c.y},
                                      {c.x - w, c.y - w}},
                                     4),
                color);
}

// The direction may have any length but zero, as it is normalised. With length 20 and rounding 2,
// the base lies 18 behind the tip and growing brings it to 20; the width must exceed twice the
// rounding for half to stay positive.
PictureShape PictureStyle::pointer(Vec2 tip, Vec2 direction, float length, float width, float rounding) {
    const Vec2 along = glm::normalize(direction);
    const Vec2 across{-along.y, along.x};
    // Shrunk and grown again so that its corners come out round and its size stays.
    const Vec2 t = tip - along * rounding * 2.0f;
    const Vec2 base = tip - along * (length - rounding);
    const float half = width * 0.5f - rounding;
    return PictureShape::polygon({t, base + across * half, base - across * half}).grown(rounding);
}

} // namespace rd
