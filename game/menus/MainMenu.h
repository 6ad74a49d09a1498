#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <memory>
#include <string>

// The "MainMenu" scene's controller: it sets up a fresh install on the very first start (500
// coins, full volumes, the profile and daily-reward panels open), shows the coin balance, opens
// the menu's panels, leads on to the train shop or straight into an endless run, opens the two
// store pages and quits. Once the player has been in a level it asks for the menu's interstitial
// and shows its banner. Game time runs whenever the menu is entered, even from a frozen level.
class MainMenu : public rd::Component {
public:
    rd::Ref<rd::RectTransform> LoadingDailog;
    rd::Ref<rd::UiImage> LoadingFiller;
    std::shared_ptr<rd::LoadOperation> asyncLevelLoad;
    rd::Ref<rd::AudioSource> myAudio;
    rd::Ref<rd::GameObject> ProfilePanel;
    rd::Ref<rd::GameObject> DailyRewardPanel;
    rd::Ref<rd::GameObject> ExitPanel;
    rd::Ref<rd::GameObject> SettingsPanel;
    rd::Ref<rd::Label> CoinsText;
    rd::Ref<rd::Label> playerName;

    void PlayButton();
    void EndlessModeClick();
    void OpenProfilePanel();
    void OpenDailyReward();
    void OpenSettingsPanel();
    void OpenExitPanel();
    void ExitGame();
    void MoreGamesButton();
    void RateUsButton();
    void PlayClickSound();
    void UpdateCoins();
    rd::Routine Loading(std::string LevelName);

    void awake() override;
    void start() override;
    void fixedUpdate() override;

private:
    void setUpFreshInstall();
    void showLoadingPanel();
};
