#include "game/train/LookAtScript.h"

#include "game/run/GameManager.h"
#include "game/train/TrainManager.h"
#include "platform/core/TypeRegistry.h"

RD_COMPONENT(LookAtScript) {
    type.field("trainLook", &LookAtScript::trainLook)
        .check([](const LookAtScript& look, std::vector<std::string>& problems) {
            if (!look.trainLook && !GameManager::instance)
                problems.push_back(
                    "trainLook is not set and the scene has no GameManager to take the train in use from");
        });
}

void LookAtScript::start() {
    targetTaken_ = takeTarget();
}

// The target of the train that the level controller put in use. The controller chooses the
// train in its own start: an object that starts before it takes the target in its first frame
// instead, when every start of that frame has run; without a train in use it keeps what the
// scene gave it.
bool LookAtScript::takeTarget() {
    GameManager* level = GameManager::instance.get();
    rd::GameObject* train = level ? level->activePlayer.get() : nullptr;
    TrainManager* consist = train ? train->getComponent<TrainManager>() : nullptr;
    if (!consist || !consist->target) return false;
    trainLook = consist->target;
    return true;
}

void LookAtScript::update() {
    if (!targetTaken_) {
        takeTarget();
        targetTaken_ = true;
    }
    if (rd::GameObject* look = trainLook.get()) transform().lookAt(look->transform().position());
}
