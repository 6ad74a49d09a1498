/*
 * Enables the crossing line's spline when an object tagged Player enters the volume.
 */
#include "game/track/CrossingStart.h"

#include "game/track/TrackChecks.h"
#include "game/track/TrackTags.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

RD_COMPONENT(CrossingStart) {
    type.field("crossingLine", &CrossingStart::crossingLine)
        .check(&TrackChecks::triggerVolume)
        .check([](const CrossingStart& volume, std::vector<std::string>& problems) {
            TrackChecks::required(static_cast<bool>(volume.crossingLine), "crossingLine", problems);
        });
}

void CrossingStart::onTriggerEnter(rd::Collider& other) {
    // With no crossingLine set, the entry passes without a log line; the scene check is where the
    // gap is reported.
    if (!other.gameObject().compareTag(TrackTags::Player) || !crossingLine) return;
    crossingLine->setEnabled(true);
}
