/*
 * Reports the splash to analytics, then leaves the waiting and the scene change to a routine, so
 * start itself does not wait.
 */
#include "game/menus/StartNextScene.h"

#include "game/services/Vexlo_GameManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneManager.h"

RD_COMPONENT(StartNextScene) {
    type.field("mNextScene", &StartNextScene::mNextScene)
        .field("mPlaySceneInSeconds", &StartNextScene::mPlaySceneInSeconds);
    type.check([](const StartNextScene& splash, std::vector<std::string>& problems) {
        const auto& list = rd::SceneManager::current().buildList();
        // Positions count from 0: a list of 5 scenes accepts 0 to 4, and the default of 1 needs at
        // least 2 scenes.
        if (splash.mNextScene < 0 || splash.mNextScene >= static_cast<int>(list.size()))
            problems.push_back("mNextScene is no position of the scene list");
    });
}

void StartNextScene::start() {
    Vexlo_Plugin::GameManager::Instance().GameAnalyticeEventStart("Splash");
    startRoutine(playNextScene());
}

rd::Routine StartNextScene::playNextScene() {
    co_await rd::waitSeconds(mPlaySceneInSeconds);
    rd::SceneManager::current().loadScene(mNextScene);
}
