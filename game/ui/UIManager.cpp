#include "game/ui/UIManager.h"

#include "game/run/GameManager.h"
#include "game/services/Vexlo_GameManager.h"
#include "game/train/TrainManager.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"

rd::Ref<UIManager> UIManager::instance;

RD_COMPONENT(UIManager) {
    type.field("Controls", &UIManager::Controls)
        .field("joyStick", &UIManager::joyStick)
        .field("joyStickBg", &UIManager::joyStickBg)
        .field("PauseDialouge", &UIManager::PauseDialouge)
        .field("LoadingDialouge", &UIManager::LoadingDialouge)
        .field("WinDialouge", &UIManager::WinDialouge)
        .field("LoseDialouge", &UIManager::LoseDialouge)
        .field("Next", &UIManager::Next)
        .field("LevelBg", &UIManager::LevelBg)
        .field("DistanceBg", &UIManager::DistanceBg)
        .field("gameOverOnce", &UIManager::gameOverOnce)
        .field("winAud", &UIManager::winAud)
        .field("loseAud", &UIManager::loseAud)
        .field("stopAudios", &UIManager::stopAudios)
        .field("TimerText", &UIManager::TimerText)
        .field("Minutes", &UIManager::Minutes)
        .field("Seconds", &UIManager::Seconds)
        .field("Totaltime", &UIManager::Totaltime)
        .field("TimerPaused", &UIManager::TimerPaused)
        .field("LevelsText", &UIManager::LevelsText)
        .field("ThrottleTut", &UIManager::ThrottleTut)
        .field("LeverTut", &UIManager::LeverTut)
        .field("TimeRewardWin", &UIManager::TimeRewardWin)
        .field("LevelRewardWin", &UIManager::LevelRewardWin)
        .field("TotalRewardWin", &UIManager::TotalRewardWin)
        .field("TimeRewardLoose", &UIManager::TimeRewardLoose)
        .field("LevelRewardLoose", &UIManager::LevelRewardLoose)
        .field("TotalRewardLose", &UIManager::TotalRewardLose)
        .field("GameOverBG", &UIManager::GameOverBG)
        .field("travelText", &UIManager::travelText)
        .field("maxTest", &UIManager::maxTest);
    type.operation("DisableAllControls", &UIManager::DisableAllControls)
        .operation("StopAllAudios", &UIManager::StopAllAudios);
}

// A result or a pause of the previous run leaves the time scale at 0 across the scene load.
void UIManager::awake() {
    rd::Time::setTimeScale(1);
    instance = this;
    rd::PreferenceStore::current().setInt("SkipFirst", 1);
}

rd::Routine UIManager::GameOverUI(bool result, float delayTime) {
    co_await rd::waitSeconds(delayTime);
    if (!gameOverOnce) co_return;
    gameOverOnce = false;

    auto& prefs = rd::PreferenceStore::current();
    GameManager& run = *GameManager::instance;
    std::string outcome;
    if (result) {
        if (auto* consist = run.activePlayer->getComponent<TrainManager>()) consist->Sounds->setActive(false);
        run.myAudio->PlayOneShot(winAud);
        WinDialouge->setActive(true);
        outcome = " Won";
    } else {
        run.myAudio->PlayOneShot(loseAud);
        if (prefs.getInt("CurrentMode") < 2)
            LoseDialouge->setActive(true);
        else
            GameOverBG->setActive(true);
        outcome = " Lost";
    }
    Vexlo_Plugin::GameManager::Instance().GameAnalyticeEventStart(
        rd::format("Mode {} Level {}{}", prefs.getInt("CurrentMode") + 1, run.levelNo + 1, outcome));
    StopAllAudios();
    rd::Time::setTimeScale(0);
}

void UIManager::DisableAllControls() {
    for (const auto& control : Controls)
        control->setActive(false);
}

void UIManager::StopAllAudios() {
    for (const auto& source : stopAudios)
        source->mute = true;
}
