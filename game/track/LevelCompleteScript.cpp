/*
 * Reports MissionComplete to GameManager when an object tagged Player enters, whatever the game
 * mode; other objects are ignored.
 */
#include "game/track/LevelCompleteScript.h"

#include "game/run/GameManager.h"
#include "game/track/TrackChecks.h"
#include "game/track/TrackTags.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

RD_COMPONENT(LevelCompleteScript) {
    type.check(&TrackChecks::triggerVolume).check(&TrackChecks::levelController);
}

void LevelCompleteScript::onTriggerEnter(rd::Collider& other) {
    if (!other.gameObject().compareTag(TrackTags::Player)) return;
    GameManager::instance->MissionComplete();
}
