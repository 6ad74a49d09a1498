/*
 * Makes basic solids, lofted shapes and railway track as meshes. The shapes are put together from
 * flat triangles and quads, except smooth cylinder walls and the plane, which set their own
 * normals. Corner order decides which way a face looks, so the order of points in the helpers and
 * in the profiles passed to them matters. Track comes from sweeping open cross-sections along the
 * centre line with addStrip(); track() then sets a sleeper mesh at regular distances, and
 * distantTrack() paints the sleepers as a single band.
 */
#include "platform/render/MeshBuilder.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace rd {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMostSegments = 256; // more would only cost memory: no shape needs that many

// A cylinder asked for with 2 segments gets 3, and one asked for with 1000 gets 256.
int segmentsBetween(int wanted, int fewest) {
    return std::clamp(wanted, fewest, kMostSegments);
}

Vec2 ringPoint(float radius, int i, int segments) {
    // Callers pass i + 1 up to segments itself, which comes round to the angle of point 0 and
    // closes the ring.
    float a = 2.0f * kPi * float(i) / float(segments);
    return {radius * std::cos(a), radius * std::sin(a)};
}

// Closes a roughly convex profile at depth z with a fan around its centre; facing picks the
// side the cap looks to (-1 towards -Z, +1 towards +Z).
void addCap(Mesh& mesh, const std::vector<Vec2>& profile, float z, float facing, Color color) {
    // The average of the points, used as the hub of the fan. It has to see the whole outline, or
    // triangles would overlap; the profile must not be empty, which loft() has checked.
    Vec2 centre{0};
    for (auto p : profile)
        centre += p;
    centre /= float(profile.size());
    for (std::size_t i = 0; i < profile.size(); ++i) {
        Vec2 a = profile[i], b = profile[(i + 1) % profile.size()];
        Vec3 c3{centre, z}, a3{a, z}, b3{b, z};
        // The profile runs anticlockwise with x to the right and y up, which makes hub, a, b look
        // towards +Z. Swapping a and b turns the face to -Z.
        if (facing < 0)
            mesh.addTriangle(c3, b3, a3, color);
        else
            mesh.addTriangle(c3, a3, b3, color);
    }
}

// The mesh is turned about its own origin first and moved afterwards. Its local +Z ends up along
// headingForward() and its local +X along headingRight().
Mat4 placeAlong(Vec3 position, float heading) {
    Mat4 m = glm::translate(Mat4(1.0f), position);
    return glm::rotate(m, glm::radians(heading), Vec3(0, 1, 0));
}

// A cross-section strip run from one track point to the next, quad per profile edge.
void addStrip(Mesh& mesh, const std::vector<TrackPoint>& points, const std::vector<Vec2>& profile,
              float offset, const std::vector<Color>& edgeColors) {
    // Both ends of a segment use the heading of their own point, so the next segment starts on the
    // same edge and bends leave no gap.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto& p0 = points[i];
        const auto& p1 = points[i + 1];
        Vec3 r0 = MeshBuilder::headingRight(p0.heading), r1 = MeshBuilder::headingRight(p1.heading);
        auto at = [&](const TrackPoint& p, Vec3 right, Vec2 q) {
            return p.position + right * (offset + q.x) + Vec3(0, q.y, 0);
        };
        // The profile is open: four points make three quads and need three colours. It must run
        // from -x to +x for its top to face up, since the winding follows that order.
        for (std::size_t e = 0; e + 1 < profile.size(); ++e) {
            Vec2 qa = profile[e], qb = profile[e + 1];
            mesh.addQuad(at(p0, r0, qa), at(p1, r1, qa), at(p1, r1, qb), at(p0, r0, qb), edgeColors[e]);
        }
    }
}

} // namespace

Vec3 MeshBuilder::headingForward(float degrees) {
    float a = glm::radians(degrees);
    // 0 degrees looks along +Z and 90 along +X.
    return {std::sin(a), 0, std::cos(a)};
}

Vec3 MeshBuilder::headingRight(float degrees) {
    float a = glm::radians(degrees);
    // A quarter turn from headingForward(): 0 degrees gives +X and 90 gives -Z.
    return {std::cos(a), 0, -std::sin(a)};
}

Mesh MeshBuilder::box(Vec3 size, Color color) {
    // Taking the absolute size keeps the faces looking outwards when a size is negative.
    Vec3 h = glm::abs(size) * 0.5f;
    Mesh m;
    Vec3 p[8];
    // The bits of i pick the side on each axis, 1 for x, 2 for y and 4 for z: corner 5 is +x, -y,
    // +z.
    for (int i = 0; i < 8; ++i)
        p[i] = {i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
    // Each face adds six indices in this order. track() cuts out the fourth face by its position,
    // so the order must not change without it.
    m.addQuad(p[1], p[3], p[7], p[5], color); // +X
    m.addQuad(p[0], p[4], p[6], p[2], color); // -X
    m.addQuad(p[2], p[6], p[7], p[3], color); // +Y
    m.addQuad(p[0], p[1], p[5], p[4], color); // -Y
    m.addQuad(p[4], p[5], p[7], p[6], color); // +Z
    m.addQuad(p[0], p[2], p[3], p[1], color); // -Z
    return m;
}

Mesh MeshBuilder::cylinder(float radius, float height, int segments, Color color, bool smooth) {
    segments = segmentsBetween(segments, 3);
    float y0 = -height * 0.5f, y1 = height * 0.5f;
    Mesh m;
    for (int i = 0; i < segments; ++i) {
        Vec2 a = ringPoint(radius, i, segments), b = ringPoint(radius, i + 1, segments);
        Vec3 a0{a.x, y0, a.y}, b0{b.x, y0, b.y}, a1{a.x, y1, a.y}, b1{b.x, y1, b.y};
        // Ring points turn from +X towards +Z, so the upper cap takes b before a to face up and
        // the lower one a before b to face down.
        m.addTriangle(Vec3(0, y1, 0), b1, a1, color);
        m.addTriangle(Vec3(0, y0, 0), a0, b0, color);
        if (!smooth) {
            m.addQuad(a0, a1, b1, b0, color);
            continue;
        }
        // Both corners get the normal pointing straight out from the axis. The neighbouring
        // segment computes the same one at the shared edge, so the shading runs on although the
        // vertices are not shared.
        Vec3 na = glm::normalize(Vec3(a.x, 0, a.y)), nb = glm::normalize(Vec3(b.x, 0, b.y));
        auto i0 = m.addVertex({a0, na, color, {}});
        auto i1 = m.addVertex({a1, na, color, {}});
        auto i2 = m.addVertex({b1, nb, color, {}});
        auto i3 = m.addVertex({b0, nb, color, {}});
        m.addIndices(i0, i1, i2);
        m.addIndices(i0, i2, i3);
    }
    return m;
}

Mesh MeshBuilder::cone(float radius, float height, int segments, Color color, bool withBase) {
    segments = segmentsBetween(segments, 3);
    Mesh m;
    // The base lies at y = 0, unlike the cylinder, which is centred on its origin.
    Vec3 tip{0, height, 0};
    for (int i = 0; i < segments; ++i) {
        Vec2 a = ringPoint(radius, i, segments), b = ringPoint(radius, i + 1, segments);
        Vec3 a0{a.x, 0, a.y}, b0{b.x, 0, b.y};
        m.addTriangle(a0, tip, b0, color);
        if (withBase) m.addTriangle(Vec3(0), a0, b0, color);
    }
    return m;
}

Mesh MeshBuilder::sphere(float radius, int rings, int segments, Color color) {
    // Two rings are the least that have both a top and a bottom row of triangles. With 4 rings and
    // 8 segments the result is 8 + 8 triangles at the poles and 16 quads between, 48 triangles in
    // all.
    rings = segmentsBetween(rings, 2);
    segments = segmentsBetween(segments, 3);
    auto at = [&](int ring, int seg) {
        float polar = kPi * float(ring) / float(rings);
        float az = 2.0f * kPi * float(seg) / float(segments);
        return Vec3(radius * std::sin(polar) * std::cos(az), radius * std::cos(polar),
                    radius * std::sin(polar) * std::sin(az));
    };
    Mesh m;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            Vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            // At the top a and b meet in the pole, and in the last ring c and d do, so a quad
            // there would hold a triangle without area.
            if (r == 0)
                m.addTriangle(a, c, d, color);
            else if (r == rings - 1)
                m.addTriangle(a, b, d, color);
            else
                m.addQuad(a, b, c, d, color);
        }
    }
    return m;
}

Mesh MeshBuilder::plane(float width, float depth, Color color) {
    float hx = width * 0.5f, hz = depth * 0.5f;
    Mesh m;
    Vec3 n{0, 1, 0};
    // Built by hand rather than with addQuad() so that u grows towards +X and v towards -Z.
    auto i0 = m.addVertex({{-hx, 0, -hz}, n, color, {0, 1}});
    auto i1 = m.addVertex({{-hx, 0, hz}, n, color, {0, 0}});
    auto i2 = m.addVertex({{hx, 0, hz}, n, color, {1, 0}});
    auto i3 = m.addVertex({{hx, 0, -hz}, n, color, {1, 1}});
    m.addIndices(i0, i1, i2);
    m.addIndices(i0, i2, i3);
    return m;
}

// The shape is centred on z = 0. The length must be positive for the walls to face outwards.
Mesh MeshBuilder::extrude(const std::vector<Vec2>& profile, float length, Color color) {
    return loft(profile, -length * 0.5f, profile, length * 0.5f, color);
}

Mesh MeshBuilder::loft(const std::vector<Vec2>& back, float backZ, const std::vector<Vec2>& front,
                       float frontZ, Color color) {
    Mesh m;
    if (back.size() < 3 || back.size() != front.size()) {
        Log::error(format(
            "MeshBuilder: a loft needs two profiles of the same size, at least 3 points (got {} and {})",
            back.size(), front.size()));
        return m;
    }
    // Point i of the back is joined to point i of the front, so both profiles must start at
    // matching points. Walls face outwards when the profiles run anticlockwise, x right and y up,
    // and frontZ is greater than backZ.
    std::size_t n = back.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        Vec3 a{back[i], backZ}, b{back[j], backZ}, c{front[j], frontZ}, d{front[i], frontZ};
        m.addQuad(a, b, c, d, color);
    }
    addCap(m, back, backZ, -1, color);
    addCap(m, front, frontZ, +1, color);
    return m;
}

Mesh MeshBuilder::track(const std::vector<TrackPoint>& points, const TrackStyle& s) {
    Mesh m;
    if (points.size() < 2) {
        Log::error(
            format("MeshBuilder: a track needs at least two centre-line points (got {})", points.size()));
        return m;
    }
    // Ballast: a trapezoid bed, sides sloping down to the points' height.
    float bt = s.ballastTopWidth * 0.5f, bb = s.ballastBottomWidth * 0.5f, bh = s.ballastHeight;
    addStrip(m, points, {{-bb, 0}, {-bt, bh}, {bt, bh}, {bb, 0}}, 0,
             {s.ballastSideColor, s.ballastColor, s.ballastSideColor});

    // Rails: a web with a brighter running surface, standing on the sleepers.
    float base = bh + s.sleeperHeight;
    float rw = s.railWidth * 0.5f, rh = s.railHeight;
    std::vector<Vec2> railProfile{{-rw, base}, {-rw, base + rh}, {rw, base + rh}, {rw, base}};
    std::vector<Color> railColors{s.railColor, s.railTopColor, s.railColor};
    for (float side : {-1.0f, 1.0f})
        addStrip(m, points, railProfile, side * s.gauge * 0.5f, railColors);

    // Sleepers at even spacing along the line, each turned to the local heading. Their
    // undersides lie on the ballast and are never seen, so they are left out.
    Mesh sleeper = box({s.sleeperLength, s.sleeperHeight, s.sleeperWidth}, s.sleeperColor);
    // The fourth face of box() is the underside: three faces of six indices come before it, so it
    // takes 18 to 23.
    sleeper.indices.erase(sleeper.indices.begin() + 18, sleeper.indices.begin() + 24);
    // The distance from the start of a segment to its next sleeper, carried over so that the
    // spacing ignores where points lie. With a spacing of 0.6 and segments 1.0 long, sleepers
    // stand at 0.3 and 0.9, the carry becomes 0.5, and the next one stands at 0.5, again 0.6
    // further on.
    float carry = s.sleeperSpacing * 0.5f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto& p0 = points[i];
        const auto& p1 = points[i + 1];
        float length = glm::length(p1.position - p0.position);
        float d = carry;
        // The spacing must be positive, since it alone moves d to the end. A segment of length 0
        // skips the loop, and with it the division, and passes the carry on unchanged.
        for (; d < length; d += s.sleeperSpacing) {
            float t = d / length;
            Vec3 at = glm::mix(p0.position, p1.position, t) + Vec3(0, bh + s.sleeperHeight * 0.5f, 0);
            m.append(sleeper, placeAlong(at, lerpAngle(p0.heading, p1.heading, t)));
        }
        carry = d - length;
    }
    return m;
}

// Takes six quads per segment however many sleepers there are: three for the bed, one for the
// sleeper band and one for the top of each rail. Fewer than two points give an empty mesh without
// a message.
Mesh MeshBuilder::distantTrack(const std::vector<TrackPoint>& points, const TrackStyle& s) {
    Mesh m;
    if (points.size() < 2) return m;
    const float bt = s.ballastTopWidth * 0.5f, bb = s.ballastBottomWidth * 0.5f, bh = s.ballastHeight;
    addStrip(m, points, {{-bb, 0}, {-bt, bh}, {bt, bh}, {bb, 0}}, 0,
             {s.ballastSideColor, s.ballastColor, s.ballastSideColor});
    // The sleepers cover their length of the bed for a share of the spacing.
    const float cover = std::clamp(s.sleeperWidth / std::max(s.sleeperSpacing, 0.01f), 0.0f, 1.0f);
    const Color band{s.sleeperColor.r * cover + s.ballastColor.r * (1 - cover),
                     s.sleeperColor.g * cover + s.ballastColor.g * (1 - cover),
                     s.sleeperColor.b * cover + s.ballastColor.b * (1 - cover), 1};
    // The band lies at the height of the sleepers' tops and the rail tops at the same height as in
    // track(), so the two versions line up.
    const float half = s.sleeperLength * 0.5f, top = bh + s.sleeperHeight;
    addStrip(m, points, {{-half, top}, {half, top}}, 0, {band});
    const float rw = s.railWidth * 0.5f, railTop = top + s.railHeight;
    for (float side : {-1.0f, 1.0f})
        addStrip(m, points, {{-rw, railTop}, {rw, railTop}}, side * s.gauge * 0.5f, {s.railTopColor});
    return m;
}

} // namespace rd
