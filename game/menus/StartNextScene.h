#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// The splash: it tells the analytics that the game has reached it, stays `mPlaySceneInSeconds`
// seconds of game time and goes on to the scene at list position `mNextScene`.
class StartNextScene : public rd::Component {
public:
    int mNextScene = 1;
    float mPlaySceneInSeconds = 6;

    void start() override;

private:
    rd::Routine playNextScene();
};
