/*
 * Freezes or frees the rigid body attached to an entering collider tagged Player, with the
 * volume's own tag choosing which. A collider without a body is logged and left alone.
 */
#include "game/track/FreezeBody.h"

#include "game/track/TrackChecks.h"
#include "game/track/TrackTags.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

RD_COMPONENT(FreezeBody) {
    type.check(&TrackChecks::triggerVolume)
        .check([](const FreezeBody& volume, std::vector<std::string>& problems) {
            TrackChecks::roleTag(volume, {TrackTags::FreezeOn, TrackTags::FreezeOff}, problems);
        });
}

void FreezeBody::onTriggerEnter(rd::Collider& other) {
    if (!other.gameObject().compareTag(TrackTags::Player)) return;
    rd::Rigidbody* body = other.attachedRigidbody();
    if (!body) {
        rd::Log::error(rd::format("{}: {} has no Rigidbody to freeze or free", describe(), other.describe()));
        return;
    }
    // Nothing is remembered between volumes, so a FreezeOff volume works whether or not a FreezeOn
    // one was passed before.
    if (gameObject().compareTag(TrackTags::FreezeOn))
        body->FreezeAll();
    else if (gameObject().compareTag(TrackTags::FreezeOff))
        body->RemoveAllConstraints();
}
