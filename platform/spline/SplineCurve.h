#pragma once

#include "platform/core/Math.h"
#include "platform/spline/ArcLengthTable.h"
#include "platform/spline/ControlPointData.h"
#include "platform/spline/SplinePoint.h"

#include <cstddef>
#include <string>
#include <vector>

namespace rd {

// A track's centre line: a smooth curve through an ordered list of control points, open or closed,
// addressed by distance along it.
//
// The curve is a centripetal Catmull-Rom spline through every control point. An open curve starts
// at its first point and ends at its last, leaving each end along its first or last chord; a
// closed curve also runs from the last point back to the first. Repeated points are allowed: they
// add no length and share one distance.
//
// Distances are in the units of the points. On an open curve they are clamped to [0, length()];
// on a closed curve they wrap round, so any distance is valid. Every edit of the points or of the
// closure marks the curve as needing a refresh; the queries refresh a changed curve themselves,
// and refresh() lets the owner choose when that work happens. Control-point data can be edited
// without a refresh. All of it is main-thread only.
class SplineCurve {
public:
    // `name` says where the curve comes from (scene file and object) and heads every error line.
    explicit SplineCurve(std::string name = "spline");
    SplineCurve(std::string name, std::vector<Vec3> points, bool closed = false);

    const std::string& name() const { return name_; }

    // Replaces every point. Data stays with the indices that remain; new indices get none.
    void setPoints(std::vector<Vec3> points);
    void addPoint(Vec3 position);
    // Inserts before `index`; an index equal to the point count appends.
    void insertPoint(std::size_t index, Vec3 position);
    void removePoint(std::size_t index);
    void setPoint(std::size_t index, Vec3 position);
    void setClosed(bool closed);

    std::size_t pointCount() const { return points_.size(); }
    const std::vector<Vec3>& points() const { return points_; }
    Vec3 point(std::size_t index) const;
    bool closed() const { return closed_; }

    // The data of a control point; a missing index reads as no data.
    const ControlPointData& data(std::size_t index) const;
    void setData(std::size_t index, ControlPointData data);

    bool needsRefresh() const { return dirty_; }
    void refresh();

    float length() const;
    Vec3 positionAt(float distance) const;
    Vec3 tangentAt(float distance) const; // unit length; +Z on a curve of length 0
    SplinePoint sampleAt(float distance) const;
    // The distance as the curve reads it: clamped on an open curve, wrapped into [0, length())
    // on a closed one.
    float wrapDistance(float distance) const;

    // Where each control point lies along the curve, never decreasing with the index. The first
    // point is at 0; the last point of an open curve is at length().
    float controlPointDistance(std::size_t index) const;
    std::vector<float> controlPointDistances() const;

    // The control points passed when moving from one distance to another, in the order of travel.
    // Arriving on a point counts and leaving it does not, so a follower standing on a point does
    // not report it again. On a closed curve pass the distances before wrapping (from + step), so
    // that crossing the seam reports the points beyond it; a move of many laps reports each point
    // once per lap for at most kMaxLapsPerMove laps.
    std::vector<std::size_t> controlPointsCrossed(float from, float to) const;
    static constexpr int kMaxLapsPerMove = 4;

    // The distance of the curve's point nearest to `position` (in the curve's own space).
    float nearestDistance(Vec3 position) const;

    // Points with their directions every `spacing` units from the start, the last one at the
    // very end (on a closed curve, back on the first point), for building the track's mesh.
    // At most kMaxSamples points; a curve of length 0 gives its single point.
    std::vector<SplinePoint> sampleEvery(float spacing) const;
    static constexpr std::size_t kMaxSamples = 100'000;

private:
    std::size_t segmentCount() const;
    CurveSegment buildSegment(std::size_t index) const;
    Vec3 pointBefore(std::size_t segment) const;
    Vec3 pointAfter(std::size_t segment) const;
    const ArcLengthTable& table() const;
    void rebuildTable() const;
    void markChanged() { dirty_ = true; }
    bool checkIndex(std::size_t index, std::size_t count, const char* action) const;
    bool checkFinite(Vec3 position, const char* action) const;
    double readableDistance(float distance) const;
    SplinePoint sampleAtTableDistance(double distance) const;
    void appendCrossingsOverLaps(double from, double to, double length,
                                 std::vector<std::size_t>& crossed) const;
    void appendCrossings(double from, double to, std::vector<std::size_t>& crossed) const;
    std::vector<std::size_t> candidateTableSteps(Vec3 position) const;
    double nearestDistanceNearStep(std::size_t step, Vec3 position) const;
    static double squaredGap(Vec3 a, Vec3 b);

    std::string name_;
    std::vector<Vec3> points_;
    std::vector<ControlPointData> data_;
    bool closed_ = false;

    // Rebuilt on demand by the queries, which are logically const.
    mutable bool dirty_ = true;
    mutable ArcLengthTable table_;
    // Kept as floats, so that a follower placed on a control point compares equal to it.
    mutable std::vector<float> pointDistances_;
};

} // namespace rd
