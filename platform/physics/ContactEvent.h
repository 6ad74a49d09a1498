#pragma once

#include "platform/core/Math.h"
#include "platform/physics/BodyId.h"

#include <vector>

namespace rd {

// Something that happened between two bodies during one physics step.
//
// Trigger events come for pairs where at least one body is a trigger, collision events for
// pairs of solid bodies. Enter comes in the first step in which the bodies touch, Stay in every
// later step while they still touch, Exit in the first step in which they no longer do (or
// when one of them was removed from the world while touching).
//
// The event is written from the point of view of `body`; forOther() gives the same event as
// `other` sees it. For trigger events `body` is the trigger.
struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

    struct Point {
        Vec3 position{0, 0, 0}; // world space, halfway between the two surfaces
        Vec3 normal{0, 0, 0};   // unit length, pointing from `other` towards `body`
        float separation = 0;   // negative while the surfaces overlap
        float impulse = 0;      // what the solver applied at this point in the step
    };

    Kind kind = Kind::CollisionEnter;
    BodyId body;
    BodyId other;
    std::vector<Point> points; // collision enter and stay only

    bool isTrigger() const;
    bool involves(BodyId id) const { return body == id || other == id; }
    ContactEvent forOther() const;
};

} // namespace rd
