/*
 * Plays a sound and asks the GameManager for another train set when a body tagged "Player" leaves
 * the trigger volume.
 */
#include "game/run/ChangeTrain.h"

#include "game/run/GameManager.h"
#include "game/track/TrackChecks.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

RD_COMPONENT(ChangeTrain) {
    type.field("chSound", &ChangeTrain::chSound)
        .check(&TrackChecks::triggerVolume)
        .check(&TrackChecks::levelController)
        .check([](const ChangeTrain& volume, std::vector<std::string>& problems) {
            if (!volume.chSound) problems.push_back("chSound is not set: the change has no sound");
            // The list is looked at only if a GameManager instance exists at check time; without
            // one this test adds no problem.
            if (GameManager::instance && GameManager::instance->trainObjects.empty())
                problems.push_back("the GameManager has no trainObjects to change between");
        });
}

// The train is several tagged bodies: each one that leaves the volume changes the set once.
void ChangeTrain::onTriggerExit(rd::Collider& other) {
    // Other colliders leave without effect; three tagged bodies leaving make three calls to
    // ChangeTrain.
    if (!other.gameObject().compareTag("Player")) return;
    chSound->Play();
    GameManager::instance->ChangeTrain();
}
