/*
 * Turns a point into a fraction between two ends and blends two colours by it; a gradient of
 * either kind is stored as two points and two colours.
 */
#include "platform/ui/PicturePaint.h"

#include <algorithm>

namespace rd {
namespace {

Color blend(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

PicturePaint PicturePaint::linear(Vec2 from, Vec2 to, Color a, Color b) {
    return {Kind::Linear, from, to, a, b};
}

PicturePaint PicturePaint::vertical(float top, float bottom, Color a, Color b) {
    return linear({0, top}, {0, bottom}, a, b);
}

PicturePaint PicturePaint::radial(Vec2 centre, float radius, Color inner, Color outer) {
    // The radius is kept as a second point to the right of the centre, and at() measures it back
    // as a length.
    return {Kind::Radial, centre, centre + Vec2(std::max(radius, 1e-4f), 0), inner, outer};
}

Color PicturePaint::at(Vec2 p) const {
    switch (kind_) {
    case Kind::Solid:
        return first_;
    case Kind::Linear: {
        const Vec2 axis = to_ - from_;
        const float length2 = glm::dot(axis, axis);
        // Projects the point on the axis: from (0, 0) to (0, 10), a point at y 4 gives 40 / 100 =
        // 0.4. Ends that coincide give the first colour.
        return blend(first_, second_, length2 > 0 ? glm::dot(p - from_, axis) / length2 : 0.0f);
    }
    case Kind::Radial:
        return blend(first_, second_, glm::length(p - from_) / glm::length(to_ - from_));
    }
    return first_;
}

PicturePaint PicturePaint::faded(float opacity) const {
    PicturePaint paint = *this;
    paint.first_.a *= opacity;
    paint.second_.a *= opacity;
    return paint;
}

} // namespace rd
