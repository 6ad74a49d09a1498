#pragma once

#include "game/run/LevelPlan.h"
#include "platform/core/Math.h"

#include <vector>

// Lays a level's main line piece by piece from the origin, heading +Z: the points of a track
// every few metres (closer on curves), each piece starting where the last one ended, and a point
// exactly at each of the distances asked for (where junctions must sit).
class TrackLayer {
public:
    struct Point {
        rd::Vec3 position;
        rd::Vec3 heading;
        float distance = 0; // along the pieces from the start
    };
    struct Placed {
        LevelPlan::PieceKind kind;
        float start = 0;
        float length = 0;
    };

    explicit TrackLayer(std::vector<float> cuts = {});

    void lay(const LevelPlan::Piece& piece);
    const std::vector<Point>& points() const { return points_; }
    const std::vector<Placed>& placed() const { return placed_; }
    // The index of the point laid at a distance that was asked for.
    std::size_t pointAt(float cut) const;

    static rd::Vec3 rightOf(rd::Vec3 heading) { return rd::Vec3(heading.z, 0, -heading.x); }

private:
    // Adds the points of a stretch from `from` to `to` metres: regular steps and the cuts in it.
    template <class At> void layStretch(float from, float to, float step, At at);

    std::vector<float> cuts_;
    std::vector<Point> points_;
    std::vector<Placed> placed_;
    float distance_ = 0;
};
