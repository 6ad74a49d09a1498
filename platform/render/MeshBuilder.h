#pragma once

#include "platform/render/Mesh.h"

#include <vector>

namespace rd {

// A point of a track's centre line: where it is and which way it runs, the heading in degrees
// about +Y (0 runs along +Z, 90 along +X).
struct TrackPoint {
    Vec3 position{0};
    float heading = 0;
};

// Measures and colours of a track. The defaults are standard gauge on timber sleepers.
struct TrackStyle {
    float gauge = 1.435f;
    float railWidth = 0.08f;
    float railHeight = 0.16f;
    float sleeperLength = 2.6f;
    float sleeperWidth = 0.26f;
    float sleeperHeight = 0.14f;
    float sleeperSpacing = 0.65f;
    float ballastTopWidth = 3.2f;
    float ballastBottomWidth = 4.6f;
    float ballastHeight = 0.35f;
    Color railColor{0.58f, 0.55f, 0.52f, 1};
    Color railTopColor{0.86f, 0.85f, 0.83f, 1};
    Color sleeperColor{0.40f, 0.27f, 0.18f, 1};
    Color ballastColor{0.56f, 0.51f, 0.46f, 1};
    Color ballastSideColor{0.48f, 0.43f, 0.38f, 1};
};

// Meshes made in code. Every shape is flat-shaded (the game's low-poly look) unless it says
// otherwise, centred on the origin unless it says otherwise, and coloured per vertex.
class MeshBuilder {
public:
    static Mesh box(Vec3 size, Color color);
    // Upright along +Y, centred; smooth shades the side like a turned part.
    static Mesh cylinder(float radius, float height, int segments, Color color, bool smooth = false);
    // Base on y = 0, tip at y = height; without its base when it is never seen from below.
    static Mesh cone(float radius, float height, int segments, Color color, bool withBase = true);
    static Mesh sphere(float radius, int rings, int segments, Color color);
    // On the XZ plane facing +Y, texture coordinates 0..1 across it.
    static Mesh plane(float width, float depth, Color color);
    // A profile in the XY plane (counter-clockwise seen from -Z) run along Z from -length/2 to
    // +length/2, with both ends closed.
    static Mesh extrude(const std::vector<Vec2>& profile, float length, Color color);
    // A solid joining two profiles with the same number of points at two depths along Z.
    static Mesh loft(const std::vector<Vec2>& back, float backZ, const std::vector<Vec2>& front, float frontZ,
                     Color color);
    // Rails on sleepers over a ballast bed along a centre line of at least two points. The track
    // surface (top of the ballast) lies at the points' height plus the ballast height.
    static Mesh track(const std::vector<TrackPoint>& points, const TrackStyle& style = {});
    // The same track as seen from far off, where a sleeper is a pixel or less: the ballast bed,
    // the sleepers as one band of their colour mixed with the ballast's, and the rails as their
    // bright running surfaces only. About a fifth of the triangles, with no visible change.
    static Mesh distantTrack(const std::vector<TrackPoint>& points, const TrackStyle& style = {});

    // The unit direction of a heading in degrees, and the direction to its right.
    static Vec3 headingForward(float degrees);
    static Vec3 headingRight(float degrees);
};

} // namespace rd
