/*
 * Sets isCrossed on the car held in TrainCarManager::instance when an object tagged Player enters.
 */
#include "game/track/CrossAvoid.h"

#include "game/track/TrackChecks.h"
#include "game/track/TrackTags.h"
#include "game/train/TrainCarManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

RD_COMPONENT(CrossAvoid) {
    type.check(&TrackChecks::triggerVolume).check([](const CrossAvoid&, std::vector<std::string>& problems) {
        TrackChecks::inScene(static_cast<bool>(TrainCarManager::instance), "TrainCarManager car to mark",
                             problems);
    });
}

void CrossAvoid::onTriggerEnter(rd::Collider& other) {
    if (!other.gameObject().compareTag(TrackTags::Player)) return;
    // The instance is used without a test here; the scene check is what asks for a car to be
    // present.
    TrainCarManager::instance->isCrossed = true;
}
