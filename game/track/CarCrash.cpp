/*
 * Reacts when an object tagged Player collides with this one: its own SplineFollower is disabled,
 * the explosion object is switched on and the device vibrates. Collisions with other objects
 * change nothing.
 */
#include "game/track/CarCrash.h"

#include "game/track/TrackChecks.h"
#include "game/track/TrackTags.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/services/ServicesSystem.h"
#include "platform/spline/SplineFollower.h"

RD_COMPONENT(CarCrash) {
    type.field("explosionParticle", &CarCrash::explosionParticle)
        .check(&TrackChecks::solidObstacle)
        .check([](const CarCrash& car, std::vector<std::string>& problems) {
            TrackChecks::required(static_cast<bool>(car.explosionParticle), "explosionParticle", problems);
            if (!car.getComponent<rd::SplineFollower>())
                problems.push_back("its object has no SplineFollower of its own to stop");
        });
}

void CarCrash::onCollisionEnter(const rd::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag(TrackTags::Player)) return;
    // A car without a follower still explodes and vibrates. explosionParticle has to be set, which
    // the scene check above asks for.
    if (auto* follower = getComponent<rd::SplineFollower>()) follower->setEnabled(false);
    explosionParticle->setActive(true);
    rd::ServicesSystem::device().vibrate();
}
