/*
 * Sets the chase camera's height when an object tagged Player enters. ChaseCamera finds the
 * SmoothFollow to change, and the volume's own tag picks the value: 7 for AngleOn, 4.96 for
 * AngleOff.
 */
#include "game/track/ChangeAngle.h"

#include "game/track/ChaseCamera.h"
#include "game/track/TrackChecks.h"
#include "game/track/TrackTags.h"
#include "game/train/SmoothFollow.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

RD_COMPONENT(ChangeAngle) {
    type.field("Camera", &ChangeAngle::Camera)
        .check(&TrackChecks::triggerVolume)
        .check([](const ChangeAngle& volume, std::vector<std::string>& problems) {
            TrackChecks::roleTag(volume, {TrackTags::AngleOn, TrackTags::AngleOff}, problems);
            ChaseCamera::check(volume.Camera.get(), problems);
        });
}

void ChangeAngle::onTriggerEnter(rd::Collider& other) {
    if (!other.gameObject().compareTag(TrackTags::Player)) return;
    // A null result has already been logged by ChaseCamera::of, so the volume just leaves quietly.
    SmoothFollow* chase = ChaseCamera::of(Camera.get(), *this);
    if (!chase) return;
    if (gameObject().compareTag(TrackTags::AngleOn))
        chase->height = 7;
    else if (gameObject().compareTag(TrackTags::AngleOff))
        chase->height = 4.96f;
}
