/*
 * Fails the mission with the volume's configured reason when an object tagged Player enters.
 */
#include "game/track/LevelFail.h"

#include "game/run/GameManager.h"
#include "game/run/GameMode.h"
#include "game/track/TrackChecks.h"
#include "game/track/TrackEvents.h"
#include "game/track/TrackTags.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"

RD_COMPONENT(LevelFail) {
    type.field("reason", &LevelFail::reason)
        .check(&TrackChecks::triggerVolume)
        .check(&TrackChecks::levelController);
}

void LevelFail::onTriggerEnter(rd::Collider& other) {
    if (!other.gameObject().compareTag(TrackTags::Player)) return;
    // The distance has to be recorded before the failure is reported, and it is skipped outside
    // endless mode.
    if (isEndlessMode(storedGameMode())) TrackEvents::recordEndlessDistance(*this, false);
    GameManager::instance->MissionFailedBecause(reason);
}
