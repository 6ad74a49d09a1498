#include "game/run/ChangeTrain.h"

#include "game/run/GameManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

RD_COMPONENT(ChangeTrain) {
    type.field("chSound", &ChangeTrain::chSound);
}

// The train is several tagged bodies: each one that leaves the volume changes the set once.
void ChangeTrain::onTriggerExit(rd::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    chSound->Play();
    GameManager::instance->ChangeTrain();
}
