#include "platform/spline/SplineFollower.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/spline/SplineMotionSystem.h"

#include <cmath>

namespace rd {

RD_ENUM(ConnectionChoice, "Switch", "Stay");

RD_COMPONENT(SplineFollower) {
    type.field("spline", &SplineFollower::spline)
        .field("speed", &SplineFollower::speed)
        .field("position", &SplineFollower::position)
        .field("offset", &SplineFollower::offset)
        .field("atConnection", &SplineFollower::atConnection)
        .operation("SetPosition", &SplineFollower::setPosition);
}

namespace {

// The distance, before wrapping, of the first time the follower reaches `point` when it leaves
// `from` in `direction` (+1 or -1). On a closed track that may lie one lap on.
double distanceOfNextArrival(const SplineCurve& curve, std::size_t point, double from, double direction) {
    const double at = curve.controlPointDistance(point);
    const double lap = curve.length();
    if (!curve.closed() || lap <= 0) return at;
    const double laps = (from - at) / lap;
    double arrival = at + lap * (direction > 0 ? std::ceil(laps) : std::floor(laps));
    if (direction > 0 && arrival <= from) arrival += lap;
    if (direction < 0 && arrival >= from) arrival -= lap;
    return arrival;
}

} // namespace

void SplineFollower::awake() {
    if (Engine* engine = Engine::current())
        if (auto* motion = engine->system<SplineMotionSystem>()) motion->add(*this);
}

bool SplineFollower::onTrack() const {
    const Spline* track = spline.get();
    return isActiveAndEnabled() && track && track->isActiveAndEnabled();
}

// ---- Placing ----

void SplineFollower::setSpline(Spline* newSpline) {
    if (spline.get() == newSpline) return;
    const Vec3 ridingAt = railPoint();
    ++placements_;
    spline = newSpline;
    if (newSpline) position = newSpline->nearestDistance(ridingAt);
    poseIfOnTrack();
}

void SplineFollower::setPosition(float distance) {
    if (!std::isfinite(distance)) {
        Log::error(format("{}: cannot stand at distance {}: not a finite number; it stays at {}", describe(),
                          distance, position));
        return;
    }
    ++placements_;
    const Spline* track = spline.get();
    position = track ? track->wrapDistance(distance) : distance;
    poseIfOnTrack();
}

float SplineFollower::relativePosition() const {
    const Spline* track = spline.get();
    if (!track) return 0;
    const float length = track->length();
    if (length <= 0) return 0;
    return track->wrapDistance(position) / length;
}

// Where on its track the follower rides: its object's position without the offset when it has
// no track to ask.
Vec3 SplineFollower::railPoint() const {
    if (const Spline* track = spline.get(); track && track->pointCount() > 0)
        return track->positionAt(position);
    const Transform& t = transform();
    return t.position() - t.rotation() * offset;
}

void SplineFollower::poseIfOnTrack() {
    if (!onTrack() || spline->pointCount() == 0) return;
    const Spline& track = *spline;
    const SplineCurve& curve = track.curve();
    position = curve.wrapDistance(position); // the track may have been shortened since
    const SplinePoint at = curve.sampleAt(position);
    const Quat heading = lookRotation(at.tangent, track.transform().up());
    Transform& t = transform();
    t.setRotation(heading);
    t.setPosition(at.position + heading * offset);
}

// ---- Travelling ----

void SplineFollower::move(float distance, TravelDirection direction) {
    if (!std::isfinite(distance)) {
        Log::error(format("{}: cannot move by {}: not a finite distance", describe(), distance));
        return;
    }
    if (!spline) {
        Log::error(format("{}: cannot move by {}: it rides no track", describe(), distance));
        return;
    }
    travel(direction == TravelDirection::Forward ? distance : -distance);
    poseIfOnTrack();
}

void SplineFollower::advance(float seconds) {
    if (!std::isfinite(speed)) {
        Log::error(format("{}: speed {} is not a finite number; the follower stops", describe(), speed));
        speed = 0;
    }
    const float distance = speed * seconds;
    if (distance != 0) travel(distance);
    poseIfOnTrack();
}

// Runs from control point to control point: each one reached is reported and may lead onto
// another track, where the rest of the distance is run.
void SplineFollower::travel(float distance) {
    const std::uint64_t placement = ++placements_;
    const double direction = distance > 0 ? 1.0 : -1.0;
    double remaining = distance;
    for (int stop = 0; stop < kMaxStopsPerMove; ++stop) {
        const Spline* track = spline.get();
        if (!track) return;
        // The curve itself, checked against the track's points once a step rather than per query.
        const SplineCurve& curve = track->curve();
        const float from = curve.wrapDistance(position);
        const auto to = static_cast<float>(from + remaining);
        const std::vector<std::size_t> crossed = curve.controlPointsCrossed(from, to);
        if (crossed.empty()) {
            position = curve.wrapDistance(to);
            return;
        }
        const double arrival = distanceOfNextArrival(curve, crossed.front(), from, direction);
        remaining -= arrival - from;
        if (remaining * direction < 0) remaining = 0; // rounding at the last point of the move
        // The point's own distance, so that the next step leaves the point instead of reaching it.
        position = curve.wrapDistance(curve.controlPointDistance(crossed.front()));
        if (!arriveAt(crossed, direction, placement)) return;
    }
    Log::error(format("{}: a move of {} reached more than {} control points; it ends on {}", describe(),
                      distance, kMaxStopsPerMove, position));
}

// Reports the points at the place just reached (several when points repeat) and takes the first
// connection that the follower is to take. False when a listener placed the follower itself,
// which ends the move.
bool SplineFollower::arriveAt(const std::vector<std::size_t>& crossed, double direction,
                              std::uint64_t placement) {
    Spline& track = *spline;
    const SplineCurve& curve = track.curve();
    const float here = curve.wrapDistance(curve.controlPointDistance(crossed.front()));
    for (const std::size_t point : crossed) {
        if (curve.wrapDistance(curve.controlPointDistance(point)) != here) break;
        controlPointReached_.raise({*this, track, point});
        if (placements_ != placement) return false;
        if (spline.get() != &track) return true; // a listener handed it another track
        if (takeConnection(point, direction)) return true;
    }
    return true;
}

bool SplineFollower::takeConnection(std::size_t point, double direction) {
    if (atConnection != ConnectionChoice::Switch) return false;
    const std::optional<Spline::Connection> connection = spline->connectionAt(point);
    if (!connection) return false;
    const SplineCurve& next = connection->spline->curve();
    const float at = next.controlPointDistance(connection->point);
    const bool loops = next.closed() && next.length() > 0;
    const bool leadsOn = loops || (direction > 0 ? at < next.length() : at > 0);
    if (!leadsOn) return false;
    spline = connection->spline;
    position = at;
    return true;
}

} // namespace rd
