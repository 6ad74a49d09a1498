/*
 * Builds outlines as functions from a point to a signed distance, each paired with a box meant to
 * enclose the shape. Several factories reduce to others: curve samples points for path, while
 * smooth and star end in polygon. Operators and transforms wrap copies of their operands in a new
 * function, so a query runs down through the nested functions. Each step must carry the box along
 * too, since one that is too small would cut the shape off.
 */
#include "platform/ui/PictureShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rd {
namespace {

using Bounds = PictureShape::Bounds;

// The box starts inside out, so the first point sets both corners. An empty list would leave it
// that way, hence the zero box.
Bounds boundsOf(const std::vector<Vec2>& points, float margin = 0) {
    Bounds b{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2 p : points) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    if (points.empty()) return {};
    return {b.min - Vec2(margin), b.max + Vec2(margin)};
}

Bounds joined(const Bounds& a, const Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// For x ranges 0 to 2 and 5 to 7, the larger minimum is 5 and the smaller maximum 2; raising the
// maximum to 5 avoids a box turned inside out.
Bounds overlap(const Bounds& a, const Bounds& b) {
    const Bounds o{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    // Shapes that do not meet keep an empty box where they would have met.
    return {o.min, glm::max(o.min, o.max)};
}

Bounds widened(const Bounds& b, float by) {
    return {b.min - Vec2(by), b.max + Vec2(by)};
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point between the ends, which gives strokes their round caps; a
    // segment of no length is treated as the point a.
    const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

Vec2 direction(float degrees) {
    const float a = glm::radians(degrees);
    return {std::cos(a), std::sin(a)};
}

Vec2 rotated(Vec2 v, float degrees) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A polygon's edge with what the distance needs of it worked out once.
struct Edge {
    Vec2 from, along;
    float inverseLength2;
};

std::vector<Edge> edgesOf(const std::vector<Vec2>& corners) {
    std::vector<Edge> edges;
    // Here j trails i by one and starts at the last corner, so the first edge closes the outline.
    // Repeated corners give an edge of no length, whose zero inverse makes the distance fall back
    // to the corner itself.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vec2 along = corners[j] - corners[i];
        const float length2 = glm::dot(along, along);
        edges.push_back({corners[i], along, length2 > 0 ? 1 / length2 : 0.0f});
    }
    return edges;
}

// Exact distance to a closed polygon: the nearest edge, signed by the crossing count.
float polygonDistance(const std::vector<Edge>& edges, Vec2 p) {
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    for (const Edge& e : edges) {
        const Vec2 w = p - e.from;
        const Vec2 b = w - e.along * std::clamp(glm::dot(w, e.along) * e.inverseLength2, 0.0f, 1.0f);
        nearest = std::min(nearest, glm::dot(b, b));
        // An edge is crossed when the point's height lies between its ends and the point is on the
        // matching side. One end counts as part of the edge and the other does not, so a corner
        // shared by two edges does not upset the count.
        const bool c1 = p.y >= e.from.y, c2 = p.y<e.from.y + e.along.y, c3 = e.along.x * w.y> e.along.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

float pathDistance(const std::vector<Vec2>& points, Vec2 p) {
    if (points.size() == 1) return glm::length(p - points[0]);
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < points.size(); ++i)
        nearest = std::min(nearest, distanceToSegment(p, points[i - 1], points[i]));
    return nearest;
}

// The exact distance to an ellipse about the origin: the nearest point of its outline found by
// a few Newton steps on its angle, in the quarter where the point lies.
float ellipseDistance(Vec2 p, Vec2 radii) {
    p = glm::abs(p);
    const Vec2 q = radii * (p - radii);
    float angle = q.x < q.y ? glm::half_pi<float>() : 0.0f;
    for (int i = 0; i < 5; ++i) {
        const Vec2 u = radii * Vec2(std::cos(angle), std::sin(angle));
        const Vec2 v = radii * Vec2(-std::sin(angle), std::cos(angle));
        angle += glm::dot(p - u, v) / (glm::dot(p - u, u) + glm::dot(v, v));
    }
    const float d = glm::length(p - radii * Vec2(std::cos(angle), std::sin(angle)));
    // The length has no sign; the ellipse equation tells inside from outside. With radii (4, 2),
    // the point (0, 3) gives 2.25, so its distance of 1 stays positive.
    return glm::dot(p / radii, p / radii) > 1 ? d : -d;
}

Vec2 catmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

} // namespace

PictureShape::PictureShape(Distance distance, Bounds bounds)
    : distance_(std::move(distance)), bounds_(bounds) {}

PictureShape PictureShape::circle(Vec2 centre, float radius) {
    return {[=](Vec2 p) { return glm::length(p - centre) - radius; }, widened({centre, centre}, radius)};
}

PictureShape PictureShape::ellipse(Vec2 centre, Vec2 radii) {
    radii = glm::max(radii, Vec2(1e-4f));
    return {[=](Vec2 p) { return ellipseDistance(p - centre, radii); }, {centre - radii, centre + radii}};
}

PictureShape PictureShape::box(Vec2 min, Vec2 max, float cornerRadius) {
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 half = glm::abs(max - min) * 0.5f;
    const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    return {[=](Vec2 p) {
                // Measures from an inner box shrunk by r, then takes r off again. With half (10,
                // 5) and r 2, a point 13 to the right of the centre gives q = (5, -3), so 5 - 2 =
                // 3 outside.
                const Vec2 q = glm::abs(p - centre) - half + Vec2(r);
                return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
            },
            {centre - half, centre + half}};
}

PictureShape PictureShape::capsule(Vec2 from, Vec2 to, float radius) {
    return {[=](Vec2 p) { return distanceToSegment(p, from, to) - radius; }, boundsOf({from, to}, radius)};
}

PictureShape PictureShape::polygon(std::vector<Vec2> corners) {
    // Too few corners enclose no area: a constant positive distance means that no point is inside.
    if (corners.size() < 3) return {[](Vec2) { return 1.0f; }, {}};
    return {[edges = edgesOf(corners)](Vec2 p) { return polygonDistance(edges, p); }, boundsOf(corners)};
}

PictureShape PictureShape::smooth(const std::vector<Vec2>& points, int stepsPerSpan) {
    const std::size_t n = points.size();
    if (n < 3) return polygon(points);
    std::vector<Vec2> outline;
    stepsPerSpan = std::max(1, stepsPerSpan);
    // Each span leaves out its end, which the next span adds as its start; eight points at 4 steps
    // make 32 corners. Adding n before subtracting 1 keeps the unsigned index from wrapping.
    for (std::size_t i = 0; i < n; ++i)
        for (int s = 0; s < stepsPerSpan; ++s)
            outline.push_back(catmullRom(points[(i + n - 1) % n], points[i], points[(i + 1) % n],
                                         points[(i + 2) % n], float(s) / float(stepsPerSpan)));
    return polygon(std::move(outline));
}

PictureShape PictureShape::path(std::vector<Vec2> points, float radius) {
    if (points.empty()) return {[](Vec2) { return 1.0f; }, {}};
    // Must be worked out before the points are moved away into the function.
    const Bounds b = boundsOf(points, radius);
    return {[v = std::move(points), radius](Vec2 p) { return pathDistance(v, p) - radius; }, b};
}

PictureShape PictureShape::curve(Vec2 from, Vec2 control, Vec2 to, float radius, int steps) {
    std::vector<Vec2> points;
    steps = std::max(1, steps);
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        points.push_back((1 - t) * (1 - t) * from + 2 * (1 - t) * t * control + t * t * to);
    }
    return path(std::move(points), radius);
}

PictureShape PictureShape::arc(Vec2 centre, float radius, float thickness, float fromDegrees,
                               float toDegrees) {
    // The end must not be below the start: 270 to 90 collapses to a dot, while 270 to 450 sweeps
    // the half circle on the right.
    const float span = std::clamp(toDegrees - fromDegrees, 0.0f, 360.0f);
    const Vec2 start = centre + direction(fromDegrees) * radius;
    const Vec2 end = centre + direction(fromDegrees + span) * radius;
    const float half = thickness * 0.5f;
    return {[=](Vec2 p) {
                const Vec2 q = p - centre;
                float angle = glm::degrees(std::atan2(q.y, q.x)) - fromDegrees;
                // fmod keeps the sign, so a full turn is added and the remainder taken again: -90
                // becomes 270.
                angle = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
                if (angle <= span) return std::abs(glm::length(q) - radius) - half;
                return std::min(glm::length(p - start), glm::length(p - end)) - half;
            },
            widened({centre, centre}, radius + half)};
}

PictureShape PictureShape::ring(Vec2 centre, float radius, float thickness) {
    return circle(centre, radius).hollow(thickness);
}

PictureShape PictureShape::star(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> corners;
    // Starts at -90 degrees, straight up, and alternates tips and notches every 36 degrees, which
    // puts the lower two tips at 54 and 126.
    for (int i = 0; i < 10; ++i)
        corners.push_back(onCircle(centre, i % 2 == 0 ? outer : inner, -90.0f + 36.0f * float(i)));
    return polygon(std::move(corners));
}

Vec2 PictureShape::onCircle(Vec2 centre, float radius, float degrees) {
    return centre + direction(degrees) * radius;
}

PictureShape PictureShape::operator|(const PictureShape& other) const {
    return {[a = *this, b = other](Vec2 p) { return std::min(a.distance(p), b.distance(p)); },
            joined(bounds_, other.bounds_)};
}

// Past a corner the larger distance can fall short of the true one: a point 1 outside both of two
// edges at a right angle gets 1, not 1.41.
PictureShape PictureShape::operator&(const PictureShape& other) const {
    return {[a = *this, b = other](Vec2 p) { return std::max(a.distance(p), b.distance(p)); },
            overlap(bounds_, other.bounds_)};
}

PictureShape PictureShape::operator-(const PictureShape& other) const {
    return {[a = *this, b = other](Vec2 p) { return std::max(a.distance(p), -b.distance(p)); }, bounds_};
}

PictureShape PictureShape::grown(float by) const {
    return {[a = *this, by](Vec2 p) { return a.distance(p) - by; }, widened(bounds_, std::max(by, 0.0f))};
}

// Half the thickness goes to either side of the edge: a circle of radius 10 with thickness 4
// becomes a band from 8 to 12.
PictureShape PictureShape::hollow(float thickness) const {
    const float half = thickness * 0.5f;
    return {[a = *this, half](Vec2 p) { return std::abs(a.distance(p)) - half; }, widened(bounds_, half)};
}

PictureShape PictureShape::moved(Vec2 by) const {
    return {[a = *this, by](Vec2 p) { return a.distance(p - by); }, {bounds_.min + by, bounds_.max + by}};
}

// The queried point is turned backwards instead of the shape. The new box encloses the four turned
// corners of the old one, so it may be loose: a unit square's grows to 1.41 a side at 45 degrees.
PictureShape PictureShape::turned(float degrees, Vec2 about) const {
    const Bounds& b = bounds_;
    std::vector<Vec2> corners;
    for (const Vec2 c : {b.min, Vec2(b.max.x, b.min.y), b.max, Vec2(b.min.x, b.max.y)})
        corners.push_back(about + rotated(c - about, degrees));
    return {[a = *this, degrees, about](Vec2 p) { return a.distance(about + rotated(p - about, -degrees)); },
            boundsOf(corners)};
}

// Reflection swaps left and right, so the old right edge gives the new left: 4 to 7 about axis 10
// becomes 13 to 16.
PictureShape PictureShape::mirrored(float axis) const {
    return {[a = *this, axis](Vec2 p) {
                return a.distance({2 * axis - p.x, p.y});
            },
            {{2 * axis - bounds_.max.x, bounds_.min.y}, {2 * axis - bounds_.min.x, bounds_.max.y}}};
}

} // namespace rd
