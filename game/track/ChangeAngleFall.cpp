#include "game/track/ChangeAngleFall.h"

#include "game/track/TrackChecks.h"
#include "game/track/TrackTags.h"
#include "platform/core/TypeRegistry.h"

bool ChangeAngleFall::changeAngle = false;

RD_COMPONENT(ChangeAngleFall) {
    type.check(&TrackChecks::triggerVolume);
}

// Whatever enters: an "AngleOff" volume brings the chase camera near, any other takes it far.
void ChangeAngleFall::onTriggerEnter(rd::Collider&) {
    changeAngle = !gameObject().compareTag(TrackTags::AngleOff);
}
