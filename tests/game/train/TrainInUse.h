#pragma once

#include "game/run/GameManager.h"
#include "game/train/TrainManager.h"
#include "platform/core/GameObject.h"

// A level controller that has put a train in use, as the cameras find it when the scene starts,
// without the rest of a level: the controller and the train sit on switched-off objects, so
// that only their fields count. The train's camera target is an object of its own.
struct TrainInUse {
    TrainInUse() {
        rd::GameObject& level = rd::GameObject::create("Level");
        level.setActive(false);
        controller = level.addComponent<GameManager>();
        GameManager::instance = controller;
        rd::GameObject& train = rd::GameObject::create("Train", &level);
        consist = train.addComponent<TrainManager>();
        aim = &rd::GameObject::create("Aim");
        consist->target = aim;
    }
    void putInUse() { controller->activePlayer = &consist->gameObject(); }

    GameManager* controller = nullptr;
    TrainManager* consist = nullptr;
    rd::GameObject* aim = nullptr;
};
