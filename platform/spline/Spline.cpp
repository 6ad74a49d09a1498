/*
 * Keeps a world-space curve in step with points that can be edited through public fields without
 * notice. Each query on the curve goes through curve(), which compares the present points, closure
 * and placement with the copies taken at the last build and rebuilds when one differs. The answers
 * themselves come from the SplineCurve built there. Connections and point data are read straight
 * from the points, so they bypass the curve and its rebuilds.
 */
#include "platform/spline/Spline.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>

namespace rd {

RD_RECORD(SplineControlPoint) {
    type.field("position", &SplineControlPoint::position)
        .field("data", &SplineControlPoint::data)
        .field("connectedSpline", &SplineControlPoint::connectedSpline)
        .field("connectedPoint", &SplineControlPoint::connectedPoint);
}

RD_COMPONENT(Spline) {
    type.field("points", &Spline::points)
        .field("closed", &Spline::closed)
        .operation("Refresh", &Spline::refresh)
        .check(
            [](const Spline& spline, std::vector<std::string>& problems) { spline.findProblems(problems); });
}

namespace {

bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// ---- Connections and point data ----

void Spline::connect(std::size_t point, Spline& other, std::size_t otherPoint) {
    if (!checkPoint(point, "connect")) return;
    // This holds at the moment of connecting. The other track's points are a public field and may
    // shrink later, so connectionAt() tests the index again on each read.
    if (otherPoint >= other.pointCount()) {
        Log::error(
            format("{}: cannot connect control point {} to point {} of {}: that track has {} control points",
                   describe(), point, otherPoint, other.describe(), other.pointCount()));
        return;
    }
    points[point].connectedSpline = &other;
    points[point].connectedPoint = static_cast<int>(otherPoint);
}

void Spline::disconnect(std::size_t point) {
    if (!checkPoint(point, "disconnect")) return;
    // The index goes back to 0 together with the reference, because findProblems() reports a
    // non-zero index beside an empty reference.
    points[point].connectedSpline.reset();
    points[point].connectedPoint = 0;
}

std::optional<Spline::Connection> Spline::connectionAt(std::size_t point) const {
    if (!checkPoint(point, "read the connection of")) return std::nullopt;
    const SplineControlPoint& from = points[point];
    // A track piece that has gone (endless mode drops pieces behind the train) ends the track.
    Spline* other = from.connectedSpline.get();
    if (!other) return std::nullopt;
    // The target may have lost points since it was connected: point 3 of a track that now has 3
    // points fails, as 3 >= 3. The error line is written on each read, not once.
    if (from.connectedPoint < 0 || static_cast<std::size_t>(from.connectedPoint) >= other->pointCount()) {
        Log::error(format("{}: control point {} leads to point {} of {}, which has {} control points; the "
                          "connection is ignored",
                          describe(), point, from.connectedPoint, other->describe(), other->pointCount()));
        return std::nullopt;
    }
    return Connection{other, static_cast<std::size_t>(from.connectedPoint)};
}

void Spline::setPointData(std::size_t point, GameObject* data) {
    if (!checkPoint(point, "attach data to")) return;
    points[point].data = data;
}

GameObject* Spline::pointDataObject(std::size_t point) const {
    if (!checkPoint(point, "read the data of")) return nullptr;
    return points[point].data.get();
}

// The action is spliced in front of "control point" in the message, so it has to be a phrase that
// reads well there, such as "attach data to".
bool Spline::checkPoint(std::size_t point, const char* action) const {
    if (point < points.size()) return true;
    Log::error(format("{}: cannot {} control point {}: the track has {} control points", describe(), action,
                      point, points.size()));
    return false;
}

// ---- Keeping the curve up to date ----

bool Spline::builtFromCurrentState() const {
    // A new track without points, open and with an identity placement, would match the initial
    // copies; built_ forces its first build. The sizes are compared before the loop, which uses
    // the same index in both vectors.
    if (!built_ || closed != builtClosed_ || points.size() != builtPositions_.size()) return false;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].position != builtPositions_[i]) return false;
    return transform().localToWorld() == builtPlacement_;
}

void Spline::rebuild() const {
    builtPlacement_ = transform().localToWorld();
    builtClosed_ = closed;
    builtPositions_.clear();
    std::vector<Vec3> inWorld;
    for (const SplineControlPoint& point : points) {
        builtPositions_.push_back(point.position);
        // The fourth component 1 makes the translation apply. A point at (1, 0, 0) under an object
        // scaled by 2 and placed at (10, 0, 0) lands at (12, 0, 0), and lengths are then measured
        // between such placed points.
        inWorld.push_back(Vec3(builtPlacement_ * Vec4(point.position, 1)));
    }
    built_ = true;
    ++revision_;
    // A point that is not a finite position leaves the curve empty; the curve says so once.
    curve_ = SplineCurve(curveName(), std::move(inWorld), closed);
}

std::string Spline::curveName() const {
    return gameObject().path();
}

// Two things can be due: the copies no longer match the fields, or the curve has its points but
// has yet to make its distance table.
bool Spline::needsRefresh() const {
    return !builtFromCurrentState() || curve_.needsRefresh();
}

void Spline::refresh() {
    // The order matters: rebuild() replaces the curve, so its table has to be made afterwards. The
    // table is remade here even when nothing has changed.
    if (!builtFromCurrentState()) rebuild();
    curve_.refresh();
}

const SplineCurve& Spline::curve() const {
    if (!builtFromCurrentState()) rebuild();
    // The reference is to the member that rebuild() assigns over, so what it shows changes with
    // the next rebuild.
    return curve_;
}

std::uint64_t Spline::revision() const {
    // Called for its side effect: an edit not yet built is built and counted first. The first call
    // therefore gives at least 1.
    curve();
    return revision_;
}

// ---- Queries ----

float Spline::length() const {
    return curve().length();
}

float Spline::wrapDistance(float distance) const {
    return curve().wrapDistance(distance);
}

Vec3 Spline::positionAt(float distance) const {
    return curve().positionAt(distance);
}

Vec3 Spline::directionAt(float distance) const {
    return curve().tangentAt(distance);
}

SplinePoint Spline::sampleAt(float distance) const {
    return curve().sampleAt(distance);
}

Quat Spline::rotationAt(float distance) const {
    return lookRotation(directionAt(distance), transform().up());
}

float Spline::controlPointDistance(std::size_t point) const {
    return curve().controlPointDistance(point);
}

std::vector<std::size_t> Spline::controlPointsCrossed(float from, float to) const {
    return curve().controlPointsCrossed(from, to);
}

float Spline::nearestDistance(Vec3 worldPosition) const {
    return curve().nearestDistance(worldPosition);
}

std::vector<SplinePoint> Spline::sampleEvery(float spacing) const {
    return curve().sampleEvery(spacing);
}

// ---- Scene checks ----

void Spline::findProblems(std::vector<std::string>& problems) const {
    // These checks read the points directly and leave the curve alone, so a broken track can be
    // examined without building it.
    if (points.size() < 2)
        problems.push_back(format("the track has {} control points; it needs at least two", points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SplineControlPoint& point = points[i];
        if (!isFinite(point.position))
            problems.push_back(format("points[{}].position is not a finite position", i));
        const Spline* other = point.connectedSpline.get();
        if (!other) {
            // Index 0 is the default and means nothing by itself. An index of 2 without a track
            // suggests a connection that was half written or whose target is gone.
            if (point.connectedPoint != 0)
                problems.push_back(format("points[{}].connectedPoint is {} but connectedSpline is empty", i,
                                          point.connectedPoint));
            continue;
        }
        // The self-connection test runs only for an index that exists. Leading to a different
        // point of the same track is accepted.
        if (point.connectedPoint < 0 || static_cast<std::size_t>(point.connectedPoint) >= other->pointCount())
            problems.push_back(format("points[{}].connectedPoint is {}, but {} has {} control points", i,
                                      point.connectedPoint, other->describe(), other->pointCount()));
        else if (other == this && static_cast<std::size_t>(point.connectedPoint) == i)
            problems.push_back(format("points[{}] is connected to itself", i));
    }
}

} // namespace rd
