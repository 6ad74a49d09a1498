#include "game/ui/UIManager.h"

#include "game/menus/SceneLoading.h"
#include "game/run/GameManager.h"
#include "game/run/GameMode.h"
#include "game/services/AdsManager.h"
#include "game/services/Vexlo_GameManager.h"
#include "game/train/Sounds.h"
#include "game/train/TrainManager.h"
#include "game/ui/DistanceTravelled.h"
#include "game/ui/SequenceActivator.h"
#include "platform/core/Format.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/ServicesSystem.h"

#include <limits>
#include <utility>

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
        .field("maxTest", &UIManager::maxTest)
        .field("LoseReasonText", &UIManager::LoseReasonText)
        .field("EndlessReasonText", &UIManager::EndlessReasonText);
    type.operation("Pause", &UIManager::Pause)
        .operation("Resume", &UIManager::Resume)
        .operation("Restart", &UIManager::Restart)
        .operation("RestartFail", &UIManager::RestartFail)
        .operation("Menu", &UIManager::Menu)
        .operation("GameTimer", &UIManager::GameTimer)
        .operation("StopAllAudios", &UIManager::StopAllAudios)
        .operation("ResumeAllAudios", &UIManager::ResumeAllAudios)
        .operation("DisableAllControls", &UIManager::DisableAllControls)
        .operation("UpdateStatsWin", &UIManager::UpdateStatsWin)
        .operation("UpdateStatsLoose", &UIManager::UpdateStatsLoose)
        .operation("UpdateFreeModeStats", &UIManager::UpdateFreeModeStats)
        .operation("UnlockLevel", &UIManager::UnlockLevel)
        .operation("NextLevel", &UIManager::NextLevel)
        .operation("Loading", &UIManager::Loading);

    // What the interface shows and switches in every run; without it a pause or a result
    // would stop at a missing panel.
    type.check([](const UIManager& ui, std::vector<std::string>& problems) {
        const std::pair<const char*, bool> required[] = {{"PauseDialouge", bool(ui.PauseDialouge)},
                                                         {"LoadingDialouge", bool(ui.LoadingDialouge)},
                                                         {"WinDialouge", bool(ui.WinDialouge)},
                                                         {"LoseDialouge", bool(ui.LoseDialouge)},
                                                         {"Next", bool(ui.Next)},
                                                         {"LevelBg", bool(ui.LevelBg)},
                                                         {"DistanceBg", bool(ui.DistanceBg)},
                                                         {"TimerText", bool(ui.TimerText)},
                                                         {"LevelsText", bool(ui.LevelsText)},
                                                         {"ThrottleTut", bool(ui.ThrottleTut)},
                                                         {"LeverTut", bool(ui.LeverTut)},
                                                         {"TimeRewardWin", bool(ui.TimeRewardWin)},
                                                         {"LevelRewardWin", bool(ui.LevelRewardWin)},
                                                         {"TotalRewardWin", bool(ui.TotalRewardWin)},
                                                         {"TimeRewardLoose", bool(ui.TimeRewardLoose)},
                                                         {"LevelRewardLoose", bool(ui.LevelRewardLoose)},
                                                         {"TotalRewardLose", bool(ui.TotalRewardLose)},
                                                         {"GameOverBG", bool(ui.GameOverBG)},
                                                         {"travelText", bool(ui.travelText)},
                                                         {"maxTest", bool(ui.maxTest)}};
        for (const auto& [field, set] : required)
            if (!set) problems.push_back(rd::format("{} is not set", field));
        for (std::size_t i = 0; i < ui.Controls.size(); ++i)
            if (!ui.Controls[i]) problems.push_back(rd::format("Controls entry {} names no object", i));
        for (std::size_t i = 0; i < ui.stopAudios.size(); ++i)
            if (!ui.stopAudios[i])
                problems.push_back(rd::format("stopAudios entry {} names no AudioSource", i));
    });
    type.check(&UIManager::findPanelProblems);
}

namespace {

constexpr int kLevelsPerMode = 20; // career and racing each
constexpr int kLastLevel = kLevelsPerMode - 1;

// Coins on a player's disk may hold anything; a reward never wraps them round to a debt.
int addCoins(int balance, int reward) {
    if (balance > std::numeric_limits<int>::max() - reward) return std::numeric_limits<int>::max();
    return balance + reward;
}

// The panels and labels are the scene's, and `raildrive validate` names any that is missing; at
// run time the level goes on without it, so that a missing label never keeps a result from
// paying, unlocking and freezing the game.
void switchTo(const rd::Ref<rd::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

void show(const rd::Ref<rd::Label>& label, std::string text) {
    if (label) label->setText(std::move(text));
}

bool onPhone() {
    const rd::DevicePlatform platform = rd::ServicesSystem::device().platform();
    return platform == rd::DevicePlatform::Android || platform == rd::DevicePlatform::IPhone;
}

// One window focus listener for the whole run; it reaches whichever level is running.
void listenToWindowFocus() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    rd::Input::focusListeners().push_back([](bool gained) {
        UIManager* ui = UIManager::instance.get();
        if (!ui || !ui->isActiveAndEnabled()) return;
        rd::Lifecycle::dispatch(*ui, "window focus", [ui, gained] { ui->onWindowFocus(gained); });
    });
}

} // namespace

// A result or a pause of the previous run leaves the time scale at 0 across the scene load.
namespace {

bool isWithin(const rd::GameObject& object, const rd::GameObject& ancestor) {
    for (const rd::GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// A label or button that the result fills lies on its panel, or the player never sees it.
void checkOnPanel(const rd::GameObject* element, std::string_view field, const rd::GameObject* panel,
                  std::string_view panelField, std::vector<std::string>& problems) {
    if (element && panel && !isWithin(*element, *panel))
        problems.push_back(rd::format("{} {} is not on {} {}, the panel that shows it", field,
                                      element->path(), panelField, panel->path()));
}

} // namespace

// The panels wait switched off until a pause or a result opens them; the labels that a result
// fills are on the panel that it opens; the result sounds and the sources that a pause mutes.
void UIManager::findPanelProblems(const UIManager& ui, std::vector<std::string>& problems) {
    const std::pair<const char*, const rd::GameObject*> panels[] = {
        {"PauseDialouge", ui.PauseDialouge.get()},
        {"LoadingDialouge", ui.LoadingDialouge.get()},
        {"WinDialouge", ui.WinDialouge.get()},
        {"LoseDialouge", ui.LoseDialouge.get()},
        {"GameOverBG", ui.GameOverBG.get()},
        {"ThrottleTut", ui.ThrottleTut.get()},
        {"LeverTut", ui.LeverTut.get()}};
    for (const auto& [field, panel] : panels)
        if (panel && panel->activeSelf())
            problems.push_back(rd::format("{} {} is switched on: it would show from the start of the level",
                                          field, panel->path()));

    const auto labelObject = [](const rd::Ref<rd::Label>& label) -> const rd::GameObject* {
        return label ? &label->gameObject() : nullptr;
    };
    const rd::GameObject* win = ui.WinDialouge.get();
    const rd::GameObject* lose = ui.LoseDialouge.get();
    const rd::GameObject* distance = ui.GameOverBG.get();
    checkOnPanel(ui.Next.get(), "Next", win, "WinDialouge", problems);
    checkOnPanel(labelObject(ui.TimeRewardWin), "TimeRewardWin", win, "WinDialouge", problems);
    checkOnPanel(labelObject(ui.LevelRewardWin), "LevelRewardWin", win, "WinDialouge", problems);
    checkOnPanel(labelObject(ui.TotalRewardWin), "TotalRewardWin", win, "WinDialouge", problems);
    checkOnPanel(labelObject(ui.TimeRewardLoose), "TimeRewardLoose", lose, "LoseDialouge", problems);
    checkOnPanel(labelObject(ui.LevelRewardLoose), "LevelRewardLoose", lose, "LoseDialouge", problems);
    checkOnPanel(labelObject(ui.TotalRewardLose), "TotalRewardLose", lose, "LoseDialouge", problems);
    checkOnPanel(labelObject(ui.travelText), "travelText", distance, "GameOverBG", problems);
    checkOnPanel(labelObject(ui.maxTest), "maxTest", distance, "GameOverBG", problems);
    checkOnPanel(labelObject(ui.LoseReasonText), "LoseReasonText", lose, "LoseDialouge", problems);
    checkOnPanel(labelObject(ui.EndlessReasonText), "EndlessReasonText", distance, "GameOverBG", problems);

    // The last level switches Next off as its panel opens; a reveal that names Next itself would
    // switch it on again a moment later and offer a level that does not exist.
    if (win && ui.Next)
        for (const SequenceActivator* reveal : win->getComponentsInChildren<SequenceActivator>(true))
            for (const auto& step : reveal->_sequence)
                if (step._g.get() == ui.Next.get())
                    problems.push_back(rd::format(
                        "Next {} is revealed by the sequence of {}: on the last level it would come back on; "
                        "reveal an object that holds it instead",
                        ui.Next->path(), reveal->gameObject().path()));
    if (!ui.winAud) problems.push_back("winAud names no clip: a won level would be silent");
    if (!ui.loseAud) problems.push_back("loseAud names no clip: a lost level would be silent");
    for (std::size_t i = 0; i < ui.stopAudios.size(); ++i)
        if (ui.stopAudios[i] && !ui.stopAudios[i]->getComponent<Sounds>())
            problems.push_back(
                rd::format("stopAudios entry {} {} has no Sounds, so it ignores the volume settings", i,
                           ui.stopAudios[i]->gameObject().path()));
    if (!GameManager::instance) problems.push_back("the scene has no GameManager whose outcomes it shows");
}

void UIManager::awake() {
    rd::Time::setTimeScale(1);
    instance = this;
    rd::PreferenceStore::current().setInt("SkipFirst", 1);
    listenToWindowFocus();
}

void UIManager::start() {
    Vexlo_Plugin::GameManager::Instance().showInterstitial(2);
    hidePresenterBanner();
    showGameplayBanner();
    Totaltime = Seconds + 60 * Minutes;
    const bool endless = storedMode() > 1;
    switchTo(DistanceBg, endless);
    switchTo(LevelBg, !endless);
    show(LevelsText, std::to_string(storedLevel() + 1));
    invokeRepeating("GameTimer", 0, 1);
}

void UIManager::GameTimer() {
    if (TimerPaused) return;
    ++Totaltime;
    show(TimerText, rd::format("{:02}:{:02}", Totaltime / 60, Totaltime % 60));
}

void UIManager::Pause() {
    switchTo(PauseDialouge, true);
    StopAllAudios();
    TimerPaused = true;
    rd::Time::setTimeScale(0);
    setTrainSoundsActive(false);
    if (onPhone()) {
        Vexlo_Plugin::GameManager::Instance().showInterstitial(2);
        hidePresenterBanner();
    }
}

void UIManager::Resume() {
    hidePresenterBanner();
    showGameplayBanner();
    switchTo(PauseDialouge, false);
    if (const rd::AudioSource* voice = GameManager::instance->VOaudio.get())
        voice->gameObject().setActive(true);
    rd::Time::setTimeScale(1);
    ResumeAllAudios();
    setTrainSoundsActive(true);
    TimerPaused = false;
}

// A restart loads at once, without the loading panel; the new scene's controller sets the time
// scale back to 1.
void UIManager::Restart() {
    if (leavingScene()) return;
    auto& scenes = rd::SceneManager::current();
    scenes.loadScene(scenes.activeSceneName());
}

void UIManager::RestartFail() {
    if (leavingScene()) return;
    Vexlo_Plugin::GameManager::Instance().showInterstitial(4);
    Restart();
}

void UIManager::Menu() {
    if (leavingScene()) return;
    hidePresenterBanner();
    startRoutine(Loading("MainMenu"));
}

void UIManager::StopAllAudios() {
    for (const auto& source : stopAudios)
        if (source) source->mute = true;
}

void UIManager::ResumeAllAudios() {
    for (const auto& source : stopAudios)
        if (source) source->mute = false;
}

void UIManager::DisableAllControls() {
    for (const auto& control : Controls)
        if (control) control->setActive(false);
}

rd::Routine UIManager::GameOverUI(bool result, float delayTime) {
    // The routine runs on its starter (the level controller or the countdown), so it keeps a
    // reference that reads empty should this controller go first.
    const rd::Ref<UIManager> self = this;
    co_await rd::waitSeconds(delayTime);
    if (!self || !gameOverOnce) co_return;
    gameOverOnce = false;
    hidePresenterBanner();

    const GameManager& run = *GameManager::instance;
    std::string outcome;
    if (result) {
        setTrainSoundsActive(false);
        playResultSound(winAud);
        UpdateStatsWin();
        switchTo(WinDialouge, true);
        if (storedLevel() == kLastLevel)
            switchTo(Next, false);
        else
            UnlockLevel();
        outcome = " Won";
    } else {
        playResultSound(loseAud);
        const std::string why = loseReasonText(run.loseReason);
        if (storedMode() < 2) {
            UpdateStatsLoose();
            show(LoseReasonText, why);
            switchTo(LoseDialouge, true);
        } else {
            UpdateFreeModeStats();
            show(EndlessReasonText, why);
            switchTo(GameOverBG, true);
        }
        outcome = " Lost";
    }
    Vexlo_Plugin::GameManager::Instance().GameAnalyticeEventStart(
        rd::format("Mode {} Level {}{}", storedMode() + 1, run.levelNo + 1, outcome));
    StopAllAudios();
    rd::Time::setTimeScale(0);
}

// Only a running game pauses: a pause, a shown result or a tutorial has frozen it already, and
// pausing then would let Resume unfreeze what they froze.
void UIManager::onWindowFocus(bool gained) {
    if (gained || rd::Time::timeScale() == 0) return;
    Pause();
}

int UIManager::timeBonus() const {
    return Totaltime < 180 ? 100 : 0;
}

int UIManager::levelBonus() const {
    return 500 + 100 * storedLevel();
}

void UIManager::UpdateStatsWin() {
    const int time = timeBonus();
    const int level = levelBonus();
    auto& prefs = rd::PreferenceStore::current();
    prefs.setInt("Coins", addCoins(prefs.getInt("Coins"), time + level));
    show(TimeRewardWin, std::to_string(time));
    show(LevelRewardWin, std::to_string(level));
    show(TotalRewardWin, std::to_string(time + level));
}

void UIManager::UpdateStatsLoose() {
    auto& prefs = rd::PreferenceStore::current();
    prefs.setInt("Coins", prefs.getInt("Coins"));
    show(TimeRewardLoose, "0");
    show(LevelRewardLoose, "0");
    show(TotalRewardLose, "0");
}

void UIManager::UpdateFreeModeStats() {
    auto& prefs = rd::PreferenceStore::current();
    const int travelled = prefs.getInt(DistanceTravelled::kRunKey);
    show(travelText, DistanceTravelled::metres(travelled));
    rd::Log::info(rd::format("Distance Travel:{}", travelled));
    show(maxTest, DistanceTravelled::metres(prefs.getInt(DistanceTravelled::kBestKey)));
}

// Only the highest unlocked level opens the next one, so replaying an older level never skips
// one, and the last level opens nothing.
void UIManager::UnlockLevel() {
    const int level = storedLevel();
    if (level >= kLastLevel) return;
    auto& prefs = rd::PreferenceStore::current();
    const int mode = storedMode();
    if (mode == 0 && level == prefs.getInt("UnlockedLevels")) prefs.setInt("UnlockedLevels", level + 1);
    if (mode == 1 && level == prefs.getInt("UnlockedLevels2")) prefs.setInt("UnlockedLevels2", level + 1);
}

void UIManager::NextLevel() {
    if (leavingScene()) return;
    Vexlo_Plugin::GameManager::Instance().showInterstitial(3);
    rd::PreferenceStore::current().setInt("CurrentLevel", storedLevel() + 1);
    startRoutine(Loading("GamePlay"));
}

// The loading panel goes up and the scene loads in the background; this level shows no progress.
rd::Routine UIManager::Loading(std::string sceneName) {
    return SceneLoading::Loading(std::move(sceneName), asyncOperation, LoadingDialouge);
}

int UIManager::storedMode() {
    return storedGameMode();
}

int UIManager::storedLevel() {
    return storedIndex("CurrentLevel", kLevelsPerMode);
}

// The store is a file on the player's disk: an index outside its list counts as entry 0. The
// level controller reads the same keys when the scene starts and has written the error line
// that names the key and the value.
int UIManager::storedIndex(std::string_view key, int count) {
    const int value = rd::PreferenceStore::current().getInt(key);
    return value >= 0 && value < count ? value : 0;
}

// A second press of a button that leaves the scene (a double tap) finds the first one's load
// pending and does nothing, so the scene asked for loads once.
bool UIManager::leavingScene() const {
    return SceneLoading::isLeaving(asyncOperation);
}

void UIManager::setTrainSoundsActive(bool active) {
    const GameManager* run = GameManager::instance.get();
    const rd::GameObject* train = run ? run->activePlayer.get() : nullptr;
    const TrainManager* consist = train ? train->getComponent<TrainManager>() : nullptr;
    if (!consist || !consist->Sounds) {
        rd::Log::error(rd::format("{}: the train in use has no Sounds object to switch {}", describe(),
                                  active ? "on" : "off"));
        return;
    }
    consist->Sounds->setActive(active);
}

// The level controller's own source plays the result's sound; without it the result goes on
// unheard.
void UIManager::playResultSound(const rd::Asset<rd::AudioClip>& clip) {
    if (rd::AudioSource* source = GameManager::instance->myAudio.get()) {
        source->PlayOneShot(clip);
        return;
    }
    rd::Log::error(
        rd::format("{}: the level controller has no AudioSource for the result's sound", describe()));
}

// The level scene carries its own presenter, placed before this controller so that it has
// started by the time this one starts. A scene without one (a test level) plays without ads, as
// the services facade drops its interstitials then.
AdsManager* UIManager::presenter() {
    return AdsManager::Instance.get();
}

void UIManager::hidePresenterBanner() {
    if (AdsManager* ads = presenter()) ads->HideBanner();
}

void UIManager::showGameplayBanner() {
    if (AdsManager* ads = presenter()) ads->ShowBannerGamePlay();
}
