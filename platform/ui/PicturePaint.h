#pragma once

#include "platform/core/Math.h"

namespace rd {

// What a shape of a picture drawn in code is filled with: one colour, a blend along a line, or
// a blend outwards from a centre. Positions are the picture's design units, y down.
class PicturePaint {
public:
    // A colour is a paint of its own, so that shapes may be filled with a colour directly.
    PicturePaint(Color color) : kind_(Kind::Solid), first_(color), second_(color) {}
    // From `from` (colour a) to `to` (colour b); beyond the ends the end colours carry on.
    static PicturePaint linear(Vec2 from, Vec2 to, Color a, Color b);
    // From the top of a span to its bottom, the most common light on the interface.
    static PicturePaint vertical(float top, float bottom, Color a, Color b);
    static PicturePaint radial(Vec2 centre, float radius, Color inner, Color outer);

    Color at(Vec2 p) const;
    // The same paint with its opacity multiplied, for veils and highlights.
    PicturePaint faded(float opacity) const;

private:
    enum class Kind { Solid, Linear, Radial };
    PicturePaint(Kind kind, Vec2 from, Vec2 to, Color a, Color b)
        : kind_(kind), from_(from), to_(to), first_(a), second_(b) {}

    Kind kind_;
    Vec2 from_{0}, to_{0};
    Color first_, second_;
};

} // namespace rd
