#pragma once

#include "platform/core/Component.h"
#include "platform/spline/Spline.h"

#include <string>
#include <vector>

// The data of one level, on its level object below the mode roots of the level controller.
class LevelStats : public rd::Component {
public:
    float time = 0;      // the time limit, seconds; the countdown starts from it
    int pointsToWin = 0; // kept as scene data; nothing reads it
    rd::Ref<rd::GameObject> cutsceneObj;
    rd::Ref<rd::GameObject> cutsceneEnd;
    std::vector<rd::Ref<rd::GameObject>> animScene; // intro shots
    std::vector<float> scenesTime;                  // how long each shot stays, game seconds
    std::vector<rd::Ref<rd::GameObject>> objectives;
    std::vector<rd::Ref<rd::GameObject>> spawnPoints;
    std::string missionText;
    std::vector<rd::Ref<rd::Spline>> splines;         // entry 0: where the player's train starts
    std::vector<rd::Ref<rd::GameObject>> connections; // switched on when the level starts
    rd::Ref<rd::GameObject> TrainAI;                  // the rival train, where the level has one
    rd::Ref<rd::GameObject> camPos;                   // the main camera's pose for this level
    rd::Ref<rd::GameObject> completeCube;
};
