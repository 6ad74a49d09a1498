#pragma once

#include "platform/core/Math.h"

#include <functional>
#include <vector>

namespace rd {

// An outline for the pictures that the game draws in code, told by its signed distance: for a
// point, how far it lies from the edge, negative inside. Distances give smooth edges at any
// picture size and let outlines be grown, hollowed and combined. Coordinates are the picture's
// design units with y running down; angles are in degrees, 0 pointing right and growing
// clockwise on screen.
class PictureShape {
public:
    // Where the shape can be at all: nothing is looked at outside it.
    struct Bounds {
        Vec2 min{0}, max{0};
    };
    using Distance = std::function<float(Vec2)>;

    PictureShape(Distance distance, Bounds bounds);

    float distance(Vec2 p) const { return distance_(p); }
    bool contains(Vec2 p) const { return distance_(p) <= 0; }
    const Bounds& bounds() const { return bounds_; }

    static PictureShape circle(Vec2 centre, float radius);
    static PictureShape ellipse(Vec2 centre, Vec2 radii);
    static PictureShape box(Vec2 min, Vec2 max, float cornerRadius = 0);
    // A straight stroke with round ends.
    static PictureShape capsule(Vec2 from, Vec2 to, float radius);
    static PictureShape polygon(std::vector<Vec2> corners);
    // A closed outline that runs smoothly through the points (a closed Catmull-Rom curve).
    static PictureShape smooth(const std::vector<Vec2>& points, int stepsPerSpan = 10);
    // A thick path through the points with round joins and ends.
    static PictureShape path(std::vector<Vec2> points, float radius);
    // A thick path along a quadratic curve from `from` to `to`, pulled towards `control`.
    static PictureShape curve(Vec2 from, Vec2 control, Vec2 to, float radius, int steps = 16);
    // A band along a circle from one angle to the other, clockwise, with round ends.
    static PictureShape arc(Vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees);
    static PictureShape ring(Vec2 centre, float radius, float thickness);
    // A five-pointed star standing on two points, its tips `outer` and its notches `inner` from
    // the centre.
    static PictureShape star(Vec2 centre, float outer, float inner);

    // The point at an angle on a circle.
    static Vec2 onCircle(Vec2 centre, float radius, float degrees);

    PictureShape operator|(const PictureShape& other) const; // either
    PictureShape operator&(const PictureShape& other) const; // both
    PictureShape operator-(const PictureShape& other) const; // this without the other
    // Larger by `by` all round (smaller when negative), its corners rounded.
    PictureShape grown(float by) const;
    // A band of the given thickness centred on the edge.
    PictureShape hollow(float thickness) const;
    PictureShape moved(Vec2 by) const;
    PictureShape turned(float degrees, Vec2 about) const;
    // Mirrored across the vertical line x = axis.
    PictureShape mirrored(float axis) const;
    // Its mirror image across x = axis added to it, for faces and other symmetric things.
    PictureShape withMirror(float axis) const { return *this | mirrored(axis); }

private:
    Distance distance_;
    Bounds bounds_;
};

} // namespace rd
