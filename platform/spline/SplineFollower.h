#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/spline/ControlPointEvent.h"
#include "platform/spline/Spline.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rd {

// What a follower does when it reaches a control point that leads onto another track.
enum class ConnectionChoice : int { Switch, Stay };

enum class TravelDirection : int { Forward, Backward };

// Carries its object along a track at its own speed.
//
// Motion: once per frame, before any component's start() or update() and before the physics
// steps (SplineMotionSystem), every enabled follower whose track is switched on and enabled moves
// by speed × the frame's game-time step and poses its object: on the track, plus `offset` in
// the track's frame, heading along the direction of increasing distance. So the physics steps
// and every component's update() and lateUpdate() see where the followers are this frame, and a
// speed set during a frame is used from the next frame on. A negative speed runs backwards
// (towards the start) without turning the object round. A disabled follower, or one whose
// track's object is off or whose track component is disabled, leaves its object alone.
//
// Travel (the frame's motion and move()) reports each control point it reaches through
// controlPointReached(), in the order of travel; arriving on a point counts and leaving it does
// not. Listeners may set `atConnection` while they are told. After the listeners, a point that
// leads onto another track is taken when `atConnection` is Switch and the connected point has
// track beyond it in the direction of travel (so running backwards onto the start of a branch
// stays on the main line); the rest of the move goes on along the new track, in the same
// direction. At the end of an open track with nowhere to go the follower stops on the end
// point; its speed is kept.
//
// `atConnection` starts as Switch, so that pieces of track joined end to end carry a follower on
// without any listener.
//
// Placing (setPosition(), setSpline()) reports no points and takes no connections.
class SplineFollower : public Component {
public:
    Ref<Spline> spline;
    float speed = 0;    // units per second of game time
    float position = 0; // distance along `spline` from its start, in world units
    Vec3 offset{0};     // from the track to the object: x to the right, y up, z ahead
    ConnectionChoice atConnection = ConnectionChoice::Switch;

    // Puts the follower on another track, at the point of it nearest to where the follower rides
    // now (so handing it a track that runs through the same place keeps it in place).
    void setSpline(Spline* newSpline);
    void setPosition(float distance);
    // 0 at the start of the track, 1 at its end (and 0 on a track of no length).
    float relativePosition() const;
    // Travels at once along the track, as the frame's motion does.
    void move(float distance, TravelDirection direction);

    ControlPointEvent& controlPointReached() { return controlPointReached_; }

    // Enabled on an active object, and riding a track that is on: the frame's motion applies.
    bool onTrack() const;

    void awake() override;

private:
    friend class SplineMotionSystem;

    // A guard against listeners that keep the follower bouncing between points forever.
    static constexpr int kMaxStopsPerMove = 256;

    void advance(float seconds);
    void travel(float distance);
    bool arriveAt(const std::vector<std::size_t>& crossed, double direction, std::uint64_t placement);
    bool takeConnection(std::size_t point, double direction);
    void poseIfOnTrack();
    Vec3 railPoint() const;

    ControlPointEvent controlPointReached_;
    // Counts placements and moves, so that a travel sees when a listener placed the follower.
    std::uint64_t placements_ = 0;
};

} // namespace rd
