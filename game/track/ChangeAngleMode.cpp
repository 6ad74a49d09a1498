/*
 * Switches the chase camera between two distances as an object tagged Player enters, 12 for
 * AngleOn and 8.09 for AngleOff, and keeps change_val in step. AngleOn also enables the follower
 * named by spline.
 */
#include "game/track/ChangeAngleMode.h"

#include "game/track/ChaseCamera.h"
#include "game/track/TrackChecks.h"
#include "game/track/TrackTags.h"
#include "game/train/SmoothFollow.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

// Static, so all volumes of this type share one value and the last one entered decides it.
bool ChangeAngleMode::change_val = false;

RD_COMPONENT(ChangeAngleMode) {
    type.field("Camera", &ChangeAngleMode::Camera)
        .field("spline", &ChangeAngleMode::spline)
        .check(&TrackChecks::triggerVolume)
        .check([](const ChangeAngleMode& volume, std::vector<std::string>& problems) {
            TrackChecks::roleTag(volume, {TrackTags::AngleOn, TrackTags::AngleOff}, problems);
            ChaseCamera::check(volume.Camera.get(), problems);
            // The follower is used on AngleOn alone, so an AngleOff volume may leave spline empty.
            if (volume.gameObject().compareTag(TrackTags::AngleOn))
                TrackChecks::required(static_cast<bool>(volume.spline), "spline", problems);
        });
}

void ChangeAngleMode::onTriggerEnter(rd::Collider& other) {
    if (!other.gameObject().compareTag(TrackTags::Player)) return;
    SmoothFollow* chase = ChaseCamera::of(Camera.get(), *this);
    if (!chase) return;
    if (gameObject().compareTag(TrackTags::AngleOn)) {
        chase->distance = 12;
        spline->setEnabled(true);
        change_val = true;
    } else if (gameObject().compareTag(TrackTags::AngleOff)) {
        chase->distance = 8.09f;
        change_val = false;
    }
}
