/*
 * Runs the main menu from its first frame until another scene replaces it. awake either sets up a
 * new store or closes the two start-up panels, and start then reads the coin balance from that
 * store, so the starting amount must be written first. The two buttons that leave the scene share
 * one path: check for a load under way, show the loading panel, then run Loading, which puts its
 * handle into asyncLevelLoad. fixedUpdate polls that same handle to move the bar and to take the
 * panel down if the load fails.
 */
#include "game/menus/MainMenu.h"

#include "game/menus/ProfilePictures.h"
#include "game/menus/SceneLoading.h"
#include "game/run/GameMode.h"
#include "game/services/AdsManager.h"
#include "game/services/Vexlo_GameManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/ServicesSystem.h"

#include <string>

RD_COMPONENT(MainMenu) {
    type.field("LoadingDailog", &MainMenu::LoadingDailog)
        .field("LoadingFiller", &MainMenu::LoadingFiller)
        .field("myAudio", &MainMenu::myAudio)
        .field("ProfilePanel", &MainMenu::ProfilePanel)
        .field("DailyRewardPanel", &MainMenu::DailyRewardPanel)
        .field("ExitPanel", &MainMenu::ExitPanel)
        .field("SettingsPanel", &MainMenu::SettingsPanel)
        .field("CoinsText", &MainMenu::CoinsText)
        .field("playerName", &MainMenu::playerName)
        .operation("PlayButton", &MainMenu::PlayButton)
        .operation("EndlessModeClick", &MainMenu::EndlessModeClick)
        .operation("OpenProfilePanel", &MainMenu::OpenProfilePanel)
        .operation("OpenDailyReward", &MainMenu::OpenDailyReward)
        .operation("OpenSettingsPanel", &MainMenu::OpenSettingsPanel)
        .operation("OpenExitPanel", &MainMenu::OpenExitPanel)
        .operation("ExitGame", &MainMenu::ExitGame)
        .operation("MoreGamesButton", &MainMenu::MoreGamesButton)
        .operation("RateUsButton", &MainMenu::RateUsButton)
        .operation("PlayClickSound", &MainMenu::PlayClickSound)
        .operation("UpdateCoins", &MainMenu::UpdateCoins)
        .operation("Loading", &MainMenu::Loading);
    type.check([](const MainMenu& menu, std::vector<std::string>& problems) {
        const std::pair<const char*, bool> required[] = {
            {"LoadingDailog", bool(menu.LoadingDailog)}, {"LoadingFiller", bool(menu.LoadingFiller)},
            {"ProfilePanel", bool(menu.ProfilePanel)},   {"DailyRewardPanel", bool(menu.DailyRewardPanel)},
            {"ExitPanel", bool(menu.ExitPanel)},         {"SettingsPanel", bool(menu.SettingsPanel)},
            {"CoinsText", bool(menu.CoinsText)},         {"playerName", bool(menu.playerName)}};
        for (const auto& [field, set] : required)
            if (!set) problems.push_back(std::string(field) + " is not set");
        // This looks for the component on the menu's own object, not at the myAudio field, because
        // start replaces whatever the scene put into that field.
        if (!menu.gameObject().getComponent<rd::AudioSource>())
            problems.push_back("the menu's object has no AudioSource for the click sound");
    });
}

namespace {
constexpr int kStartingCoins = 500;
constexpr int kMainMenuInterstitial = 0;

rd::PreferenceStore& prefs() {
    return rd::PreferenceStore::current();
}
} // namespace

void MainMenu::awake() {
    // 0 means the set-up has not run on this store yet. From the second entry on the flag is 1,
    // and both panels begin closed.
    if (prefs().getInt("IsFirstTime") != 0) {
        ProfilePanel->setActive(false);
        DailyRewardPanel->setActive(false);
        return;
    }
    setUpFreshInstall();
}

void MainMenu::setUpFreshInstall() {
    ProfilePanel->setActive(true);
    DailyRewardPanel->setActive(true);
    prefs().setInt("Coins", kStartingCoins);
    // Only the label changes here; the stored "name" is written by PlayerProfile, which keeps its
    // own flag, "FirstTime".
    playerName->setText(ProfilePictures::kDefaultName);
    prefs().setFloat("SoundVolume", 1.0f);
    prefs().setFloat("MusicVolume", 1.0f);
    // Marks the set-up as done. Without it each entry to the menu would put the balance back to
    // 500 and both volumes back to full.
    prefs().setInt("IsFirstTime", 1);
}

void MainMenu::start() {
    // A level left paused or on its result panel froze game time; the menu's bars, panels and
    // delays run on it.
    rd::Time::setTimeScale(1);
    myAudio = getComponent<rd::AudioSource>();
    UpdateCoins();
    auto& services = Vexlo_Plugin::GameManager::Instance();
    services.GameAnalyticeEventStart("Main Menu");
    if (prefs().getInt("SkipFirst") != 0) {
        services.showInterstitial(kMainMenuInterstitial);
        // The presenter may not exist, in which case the menu goes on without a banner.
        if (AdsManager* presenter = AdsManager::Instance.get()) presenter->ShowBanner();
    }
    rd::ServicesSystem::device().setSleepTimeout(rd::DeviceServices::kNeverSleep);
}

void MainMenu::fixedUpdate() {
    // Before a button has begun a load the handle is null and this call returns at once.
    SceneLoading::showProgress(asyncLevelLoad, LoadingFiller, SceneLoading::Bar::Raw);
    // A scene that cannot be loaded (one line in the log says why) leaves the menu as it was,
    // not behind a loading panel that never goes.
    if (asyncLevelLoad && asyncLevelLoad->failed() && LoadingDailog)
        LoadingDailog->gameObject().setActive(false);
}

// A second tap while the next scene loads does nothing: the scene loads once.
void MainMenu::PlayButton() {
    // This has to come before the panel is shown: the routine makes the same check, but it would
    // end without taking the panel down again.
    if (SceneLoading::isLeaving(asyncLevelLoad)) return;
    PlayClickSound();
    showLoadingPanel();
    startRoutine(Loading("TrainSelection"));
}

void MainMenu::EndlessModeClick() {
    if (SceneLoading::isLeaving(asyncLevelLoad)) return;
    // Stored before the load begins, so the mode is in place for the next scene, and after the
    // check above, so a late tap cannot change the mode of a scene already loading.
    prefs().setInt("CurrentMode", kEndlessMode);
    showLoadingPanel();
    startRoutine(Loading("GamePlay"));
}

// Loading passes no panel to the shared routine, so each button that leaves must call this itself.
void MainMenu::showLoadingPanel() {
    LoadingDailog->gameObject().setActive(true);
}

// The name moves into the routine, while asyncLevelLoad goes by reference: the routine fills this
// component's field, where fixedUpdate finds it.
rd::Routine MainMenu::Loading(std::string LevelName) {
    return SceneLoading::Loading(std::move(LevelName), asyncLevelLoad);
}

void MainMenu::OpenProfilePanel() {
    ProfilePanel->setActive(true);
}

void MainMenu::OpenDailyReward() {
    DailyRewardPanel->setActive(true);
}

void MainMenu::OpenSettingsPanel() {
    SettingsPanel->setActive(true);
}

void MainMenu::OpenExitPanel() {
    ExitPanel->setActive(true);
}

void MainMenu::ExitGame() {
    rd::ServicesSystem::device().requestQuit();
}

void MainMenu::MoreGamesButton() {
    PlayClickSound();
    Vexlo_Plugin::GameManager::Instance().showMoreFunURL();
}

void MainMenu::RateUsButton() {
    PlayClickSound();
    Vexlo_Plugin::GameManager::Instance().showRateUsURL();
}

void MainMenu::PlayClickSound() {
    // Does nothing while myAudio is empty, as it can be before start has run.
    if (myAudio) myAudio->Play();
}

// The label is a copy made at the time of the call, so call this again after "Coins" changes. A
// fresh install shows "500".
void MainMenu::UpdateCoins() {
    CoinsText->setText(std::to_string(prefs().getInt("Coins")));
}
