#include "game/track/LevelFail.h"

#include "game/run/GameManager.h"
#include "game/run/GameMode.h"
#include "game/track/TrackChecks.h"
#include "game/track/TrackEvents.h"
#include "game/track/TrackTags.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"

RD_COMPONENT(LevelFail) {
    type.check(&TrackChecks::triggerVolume).check(&TrackChecks::levelController);
}

void LevelFail::onTriggerEnter(rd::Collider& other) {
    rd::Log::info(other.gameObject().tag());
    if (!other.gameObject().compareTag(TrackTags::Player)) return;
    if (isEndlessMode(storedGameMode())) TrackEvents::recordEndlessDistance(*this, false);
    GameManager::instance->MissionFailed();
}
