#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rd {

class Spline;

// One control point of a track as the scene writes it: where it lies in the track object's own
// space, the object whose components carry the game's settings for this point (a junction's
// lever, for instance), and the point of another track that it leads onto, if any.
struct SplineControlPoint {
    Vec3 position{0};
    Ref<GameObject> data;
    // A junction or the hand-over to the next piece of track: a follower that reaches this point
    // and is told to switch goes on from point `connectedPoint` of `connectedSpline`.
    Ref<Spline> connectedSpline;
    int connectedPoint = 0;
};

} // namespace rd
