#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Label.h"

#include <string>

// One train of the shop, as the scene describes it: its number, name, model, stats on a 0 to
// 100 scale, its price and the selection camera's pose while it is on show. The list's order is
// the browsing order, the same order in which the level scene keeps its trains.
struct TrainAttributes {
    int TrainNumber = 0;
    std::string TrainName;
    rd::Ref<rd::GameObject> PlayerObject;
    int Speed = 0;
    int Brake = 0;
    int Grip = 0;
    int Handling = 0;
    bool Locked = false;
    int TrainPrice = 0; // the scene's price; also the last price read from the store
    rd::Vec3 CameraPos{0, 0, 0};
    rd::Vec3 CameraRot{0, 0, 0};
    rd::Ref<rd::GameObject> NameContainer;
    rd::Ref<rd::Label> NameText;

    // The train's current price, kept in the store under "TPrice" and the train number; a train
    // never bought reads the scene's price, and 0 means bought. Reading caches it in TrainPrice.
    int Price();
    void setPrice(int value);

    std::string priceKey() const;
};
