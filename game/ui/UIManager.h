#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Label.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AdsManager;

// The "GamePlay" scene's interface controller: the elapsed-time clock, the level number or the
// distance, pause and resume with the muting of the scene's sounds, the driving controls, and
// the result routine that shows one result panel per scene.
class UIManager : public rd::Component {
public:
    static rd::Ref<UIManager> instance;

    std::vector<rd::Ref<rd::GameObject>> Controls;
    rd::Ref<rd::GameObject> joyStick;
    rd::Ref<rd::GameObject> joyStickBg;
    rd::Ref<rd::GameObject> PauseDialouge;
    rd::Ref<rd::GameObject> LoadingDialouge;
    rd::Ref<rd::GameObject> WinDialouge;
    rd::Ref<rd::GameObject> LoseDialouge;
    rd::Ref<rd::GameObject> Next;
    rd::Ref<rd::GameObject> LevelBg;
    rd::Ref<rd::GameObject> DistanceBg;
    bool gameOverOnce = true;
    rd::Asset<rd::AudioClip> winAud;
    rd::Asset<rd::AudioClip> loseAud;
    std::vector<rd::Ref<rd::AudioSource>> stopAudios;
    std::shared_ptr<rd::LoadOperation> asyncOperation;
    rd::Ref<rd::Label> TimerText;
    int Minutes = 0;
    int Seconds = 0;
    int Totaltime = 0;
    bool TimerPaused = false;
    rd::Ref<rd::Label> LevelsText;
    rd::Ref<rd::GameObject> ThrottleTut;
    rd::Ref<rd::GameObject> LeverTut;
    rd::Ref<rd::Label> TimeRewardWin;
    rd::Ref<rd::Label> LevelRewardWin;
    rd::Ref<rd::Label> TotalRewardWin;
    rd::Ref<rd::Label> TimeRewardLoose;
    rd::Ref<rd::Label> LevelRewardLoose;
    rd::Ref<rd::Label> TotalRewardLose;
    rd::Ref<rd::GameObject> GameOverBG;
    rd::Ref<rd::Label> travelText;
    rd::Ref<rd::Label> maxTest;
    // Why the run was lost, on the lose panel and on the endless result panel.
    rd::Ref<rd::Label> LoseReasonText;
    rd::Ref<rd::Label> EndlessReasonText;

    // The pause panel and the panels' buttons.
    void Pause();
    void Resume();
    void Restart();
    void RestartFail();
    void Menu();
    void GameTimer();
    void StopAllAudios();
    void ResumeAllAudios();
    void DisableAllControls();

    // The result routine: after `delayTime` game seconds, the first one to get there shows its
    // panel; later ones do nothing.
    rd::Routine GameOverUI(bool result, float delayTime);
    void UpdateStatsWin();
    void UpdateStatsLoose();
    void UpdateFreeModeStats();
    void UnlockLevel();
    void NextLevel();
    rd::Routine Loading(std::string sceneName);

    // The reward of a won level: 100 while the clock is below 180 s, and 500 + 100 per level.
    int timeBonus() const;
    int levelBonus() const;

    // The window's focus: losing it pauses a running level as the pause button would.
    void onWindowFocus(bool gained);

    // What `raildrive validate` reports about the panels, their labels and the result sounds.
    static void findPanelProblems(const UIManager& ui, std::vector<std::string>& problems);

    void awake() override;
    void start() override;

private:
    static int storedMode();
    static int storedLevel();
    static int storedIndex(std::string_view key, int count);
    bool leavingScene() const;
    void setTrainSoundsActive(bool active);
    void playResultSound(const rd::Asset<rd::AudioClip>& clip);
    static AdsManager* presenter();
    void hidePresenterBanner();
    void showGameplayBanner();
};
