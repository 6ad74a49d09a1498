#pragma once

#include "game/run/LoseReason.h"
#include "game/run/TrainObjects.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <string>
#include <vector>

class LevelStats;
class Timer;

// The controller of one level run in the "GamePlay" scene: it switches on the level and the
// train that the store names, plays the intro, the first-play tutorials and the voice-overs,
// switches cameras and train sets, counts objectives and health, and hands every outcome to the
// interface controller's result routine.
class GameManager : public rd::Component {
public:
    static rd::Ref<GameManager> instance;

    std::vector<rd::Ref<rd::GameObject>> Levels; // mode roots: career, racing, endless
    rd::Ref<rd::GameObject> activeLevel;
    std::vector<rd::Ref<rd::GameObject>> PlayerTrains; // in the order of the train selection
    std::vector<rd::Ref<rd::GameObject>> levelObj;     // objective markers
    rd::Ref<rd::GameObject> activeObjective;
    rd::Ref<rd::GameObject> activePlayer;
    rd::Ref<rd::GameObject> blast;
    rd::Ref<rd::GameObject> pauseButton;
    rd::Ref<rd::GameObject> missionInstructionBox;
    rd::Ref<rd::GameObject> AItrain;
    rd::Ref<rd::Label> missionText;
    rd::Ref<LevelStats> levelStats;
    rd::Ref<rd::Slider> HealthSlider;
    bool gameOver = false;
    bool deadOnce = true;
    int levelNo = 0;
    int objectiveCount = 0;
    float playerHealth = 0;
    float targetTime = 0;
    rd::Ref<rd::GameObject> spawnPoints;
    rd::Ref<Timer> timerRef;
    rd::Ref<rd::AudioSource> myAudio;
    rd::Ref<rd::Canvas> gameCanvas;
    rd::Ref<rd::GameObject> GoText;
    rd::Ref<rd::GameObject> Light;
    rd::Ref<rd::AudioSource> VOaudio;
    std::vector<rd::Asset<rd::AudioClip>> VOs;
    int currentTrain = 0;
    rd::Ref<rd::GameObject> FreeModeTrain;
    std::vector<TrainObjects> trainObjects;
    rd::Ref<rd::GameObject> Controls;
    std::vector<rd::Ref<rd::GameObject>> Cameras;
    rd::Ref<rd::GameObject> AnimeCam;
    rd::Ref<rd::GameObject> MainCam;
    int lastValue = 0;
    int currentCam = 0;
    // Why the run was lost: named by the component that ended it, shown on the lose panel.
    LoseReason loseReason = LoseReason::Unknown;

    // The level run.
    rd::Routine SetLevelData();
    void StartLevel();
    void StartTimer();
    void DeactiveMissionDialog();
    void MissionComplete();
    void MissionFailed();
    // The loss, with the reason that the lose panel gives (unless one was named before).
    void MissionFailedBecause(LoseReason reason);
    // Names the reason of a loss still to come; the first reason named in a run stands.
    void noteLoseReason(LoseReason reason);
    void UpdateObjective();
    void ReducePlayerHealth(float damage);
    void CameraSwitchBtn();
    void ChangeTrain();
    void FadeDisable();

    // The briefing, the tutorials and the voice-overs.
    rd::Routine LevelAnims();
    rd::Routine Typer(std::string instruction);
    void ShowThrottleTutorial();
    rd::Routine TurnTutorial();
    void BackToGame();
    void PlayVoiceOvers();
    void OnAnime();
    void OffAnime();
    void on_camera();

    void awake() override;
    void start() override;

private:
    bool setUpLevel(int mode);
    bool setUpTrain(int mode);
    rd::GameObject* chooseLevel(int mode);
    rd::GameObject* chooseTrain(int mode);
    void markOnMinimaps(rd::GameObject& train);
    void placeMainCamera(const rd::GameObject& pose);
    void setMainCameraEnabled(bool enabled);
    void setRivalPaused(bool paused);
    void releaseRivalWhenBothReady();
    void setCanvasMode(rd::CanvasRenderMode mode);
    void startResult(bool result, float delayTime);
    void switchOffTrainSounds();
    float shotTime(std::size_t shot) const;

    bool introOver_ = false;      // the start sign has gone
    bool missionStarted_ = false; // the mission box has been closed
};
