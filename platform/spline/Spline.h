#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/spline/SplineControlPoint.h"
#include "platform/spline/SplineCurve.h"
#include "platform/spline/SplinePoint.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rd {

// A piece of track in the scene: a smooth curve through `points` (in this object's own space),
// open or closed, that followers ride.
//
// Every query answers in world space: positions, directions and distances are measured on the
// curve as it lies in the world, so a distance is in world units even when the track's object
// is scaled. The curve needs a refresh once the points, the closure or the object's place in the
// world differ from what it was built from: needsRefresh() tells whether that is due, refresh()
// does it at a moment of the caller's choosing, and the queries do it themselves when the caller
// has not, so they never answer from an outdated curve. (A track whose object moves every frame
// is therefore rebuilt every frame.) Point data and connections can change at any time without a
// refresh.
class Spline : public Component {
public:
    std::vector<SplineControlPoint> points;
    bool closed = false;

    // Where a connection leads: a live track and a point index that it has.
    struct Connection {
        Spline* spline = nullptr;
        std::size_t point = 0;
    };

    std::size_t pointCount() const { return points.size(); }
    // Appends a point (in this object's own space) with no data and no connection.
    void addPoint(Vec3 position) { points.push_back(SplineControlPoint{position, {}, {}, 0}); }
    // Makes point `point` lead onto point `otherPoint` of `other`, replacing what it had.
    void connect(std::size_t point, Spline& other, std::size_t otherPoint);
    void disconnect(std::size_t point);
    // The connection of a point, when it has one that leads to a live track and an existing point.
    // A connection that leads nowhere is reported as an error line and read as none.
    std::optional<Connection> connectionAt(std::size_t point) const;

    void setPointData(std::size_t point, GameObject* data);
    GameObject* pointDataObject(std::size_t point) const;
    // The game's settings attached to a point: the component of type T on its data object.
    template <class T> T* pointData(std::size_t point) const {
        GameObject* object = pointDataObject(point);
        return object ? object->getComponent<T>() : nullptr;
    }

    bool needsRefresh() const;
    void refresh();

    float length() const;
    // Clamped to [0, length()] on an open track, wrapped into [0, length()) on a closed one.
    float wrapDistance(float distance) const;
    Vec3 positionAt(float distance) const;
    Vec3 directionAt(float distance) const; // unit length, towards increasing distance
    SplinePoint sampleAt(float distance) const;
    // How something riding the track stands at a distance: heading along it, upright under the
    // track object's own up.
    Quat rotationAt(float distance) const;
    float controlPointDistance(std::size_t point) const;
    // See SplineCurve::controlPointsCrossed: arriving on a point counts, leaving it does not.
    std::vector<std::size_t> controlPointsCrossed(float from, float to) const;
    float nearestDistance(Vec3 worldPosition) const;
    // World-space points with their directions every `spacing` units, the last at the very end,
    // for building the track's mesh.
    std::vector<SplinePoint> sampleEvery(float spacing) const;

    // The curve in world space, rebuilt first when it is out of date.
    const SplineCurve& curve() const;
    // Counts the rebuilds of the curve: a mesh made along the track is out of date once this
    // differs from the count it was made at.
    std::uint64_t revision() const;

    // What `raildrive validate` reports about this track.
    void findProblems(std::vector<std::string>& problems) const;

private:
    bool checkPoint(std::size_t point, const char* action) const;
    bool builtFromCurrentState() const;
    void rebuild() const;
    std::string curveName() const;

    // The state the curve was last built from, so that edits of the public fields are noticed.
    mutable std::vector<Vec3> builtPositions_;
    mutable bool builtClosed_ = false;
    mutable Mat4 builtPlacement_{1};
    mutable bool built_ = false;
    mutable std::uint64_t revision_ = 0;
    mutable SplineCurve curve_;
};

} // namespace rd
