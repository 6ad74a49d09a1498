/*
 * Runs one level from switching on its objects to handing over the result. start() puts the canvas
 * and cameras into their opening state and launches SetLevelData, which picks level and train from
 * the stored preferences and then steps through the timed intro and the first-play tutorials. The
 * set-up also finds levelStats, which the mission, rival and briefing methods read, so they need
 * it to have succeeded. The rival waits on two flags, one set by the intro and one by closing the
 * mission box. Wins and losses pass through startResult to the interface controller's result
 * routine.
 */
#include "game/run/GameManager.h"

#include "game/run/GameMode.h"
#include "game/run/LevelRunChecks.h"
#include "game/run/LevelStats.h"
#include "game/run/StoredIndex.h"
#include "game/services/Vexlo_GameManager.h"
#include "game/track/ChangeAngleFall.h"
#include "game/train/SplineControllerInputRail.h"
#include "game/train/TrainManager.h"
#include "game/ui/Timer.h"
#include "game/ui/UIManager.h"
#include "game/ui/my_fade_manger.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/CameraComponent.h"
#include "platform/ui/Minimap.h"

// Set in awake, so a component that reads it has to run after this one has awoken.
rd::Ref<GameManager> GameManager::instance;

RD_COMPONENT(GameManager) {
    type.field("Levels", &GameManager::Levels)
        .field("activeLevel", &GameManager::activeLevel)
        .field("PlayerTrains", &GameManager::PlayerTrains)
        .field("levelObj", &GameManager::levelObj)
        .field("activeObjective", &GameManager::activeObjective)
        .field("activePlayer", &GameManager::activePlayer)
        .field("blast", &GameManager::blast)
        .field("pauseButton", &GameManager::pauseButton)
        .field("missionInstructionBox", &GameManager::missionInstructionBox)
        .field("AItrain", &GameManager::AItrain)
        .field("missionText", &GameManager::missionText)
        .field("levelStats", &GameManager::levelStats)
        .field("HealthSlider", &GameManager::HealthSlider)
        .field("gameOver", &GameManager::gameOver)
        .field("deadOnce", &GameManager::deadOnce)
        .field("levelNo", &GameManager::levelNo)
        .field("objectiveCount", &GameManager::objectiveCount)
        .field("playerHealth", &GameManager::playerHealth)
        .field("targetTime", &GameManager::targetTime)
        .field("spawnPoints", &GameManager::spawnPoints)
        .field("timerRef", &GameManager::timerRef)
        .field("myAudio", &GameManager::myAudio)
        .field("gameCanvas", &GameManager::gameCanvas)
        .field("GoText", &GameManager::GoText)
        .field("Light", &GameManager::Light)
        .field("VOaudio", &GameManager::VOaudio)
        .field("VOs", &GameManager::VOs)
        .field("currentTrain", &GameManager::currentTrain)
        .field("FreeModeTrain", &GameManager::FreeModeTrain)
        .field("trainObjects", &GameManager::trainObjects)
        .field("Controls", &GameManager::Controls)
        .field("Cameras", &GameManager::Cameras)
        .field("AnimeCam", &GameManager::AnimeCam)
        .field("MainCam", &GameManager::MainCam)
        .field("lastValue", &GameManager::lastValue)
        .field("currentCam", &GameManager::currentCam)
        .field("loseReason", &GameManager::loseReason);
    // start() names PlayVoiceOvers by string for its repeated call, so a new name here has to be
    // matched there.
    type.operation("SetLevelData", &GameManager::SetLevelData)
        .operation("StartLevel", &GameManager::StartLevel)
        .operation("StartTimer", &GameManager::StartTimer)
        .operation("DeactiveMissionDialog", &GameManager::DeactiveMissionDialog)
        .operation("MissionComplete", &GameManager::MissionComplete)
        .operation("MissionFailed", &GameManager::MissionFailed)
        .operation("UpdateObjective", &GameManager::UpdateObjective)
        .operation("ReducePlayerHealth", &GameManager::ReducePlayerHealth)
        .operation("CameraSwitchBtn", &GameManager::CameraSwitchBtn)
        .operation("ChangeTrain", &GameManager::ChangeTrain)
        .operation("FadeDisable", &GameManager::FadeDisable)
        .operation("LevelAnims", &GameManager::LevelAnims)
        .operation("Typer", &GameManager::Typer)
        .operation("ShowThrottleTutorial", &GameManager::ShowThrottleTutorial)
        .operation("TurnTutorial", &GameManager::TurnTutorial)
        .operation("BackToGame", &GameManager::BackToGame)
        .operation("PlayVoiceOvers", &GameManager::PlayVoiceOvers)
        .operation("OnAnime", &GameManager::OnAnime)
        .operation("OffAnime", &GameManager::OffAnime)
        .operation("on_camera", &GameManager::on_camera);

    // The store can name any level of career and racing, and any train of the train selection.
    type.check([](const GameManager& run, std::vector<std::string>& problems) {
        // Both tables are indexed by mode number, so their order must stay that of the mode
        // constants, and the loop below stops at 3 entries even when Levels holds more.
        static constexpr const char* kModes[] = {"career", "racing", "endless"};
        static constexpr std::size_t kLevelsPerMode[] = {20, 20, 1};
        if (run.Levels.size() < 3)
            problems.push_back(rd::format("Levels holds {} mode roots; career, racing and endless need 3",
                                          run.Levels.size()));
        for (std::size_t mode = 0; mode < std::min<std::size_t>(run.Levels.size(), 3); ++mode) {
            // An unset root counts as one with no children, so it is reported as holding 0 level
            // objects instead of being dereferenced.
            const rd::GameObject* root = run.Levels[mode].get();
            const std::size_t count = root ? root->childCount() : 0;
            if (count < kLevelsPerMode[mode])
                problems.push_back(
                    rd::format("Levels entry {} ({}) holds {} level objects; the game needs {}", mode,
                               kModes[mode], count, kLevelsPerMode[mode]));
        }
        if (run.PlayerTrains.empty())
            problems.push_back("PlayerTrains is empty: the store's train has no entry");
        for (std::size_t i = 0; i < run.PlayerTrains.size(); ++i) {
            const rd::GameObject* train = run.PlayerTrains[i].get();
            if (!train || !train->getComponent<TrainManager>())
                problems.push_back(rd::format("PlayerTrains entry {} is not a train with a TrainManager", i));
        }
        if (!run.FreeModeTrain || !run.FreeModeTrain->getComponent<TrainManager>())
            problems.push_back("FreeModeTrain is not a train with a TrainManager");
        if (run.VOs.size() < 2)
            problems.push_back(
                rd::format("VOs holds {} voice-overs; it needs at least 2 to alternate", run.VOs.size()));
    });
    type.check(&LevelRunChecks::findProblems);
}

namespace {

// The characters of a UTF-8 text, each with all of its bytes: a lead byte and the continuation
// bytes (10xxxxxx) that follow it, so that typing never shows half of a character.
std::vector<std::string> utf8Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (const char byte : text) {
        // The top two bits tell the bytes apart. For the two bytes C3 A9, C3 masks to C0 and
        // starts a character, while A9 masks to 80 and joins it, giving one entry of two bytes. A
        // continuation byte at the very start of the text has nothing to join and becomes an entry
        // of its own.
        const bool continuation = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
        if (continuation && !characters.empty())
            characters.back() += byte;
        else
            characters.emplace_back(1, byte);
    }
    return characters;
}

// Looks up the train's TrainManager and logs which component asked when there is none. The null
// still comes back, so callers have to test it.
TrainManager* consistOf(const rd::GameObject& train, const rd::Component& reader) {
    auto* consist = train.getComponent<TrainManager>();
    if (!consist)
        rd::Log::error(rd::format("{}: the train {} has no TrainManager", reader.describe(), train.path()));
    return consist;
}

} // namespace

void GameManager::awake() {
    instance = this;
}

void GameManager::start() {
    myAudio = getComponent<rd::AudioSource>();
    timerRef = getComponent<Timer>();
    // The bar's full length is the health the run starts with, so this has to come before
    // ReducePlayerHealth takes anything off.
    HealthSlider->setMaxValue(playerHealth);
    setCanvasMode(rd::CanvasRenderMode::ScreenSpaceOverlay);
    Controls->setActive(false);
    currentTrain = 0;
    MainCam->setActive(true);
    // The object stays active while its camera component is off. The intro switches the component
    // back on when the cut-scene is over.
    setMainCameraEnabled(false);
    // The set-up runs up to its first wait now, so the train's cameras are in the list before
    // the main camera goes in after them.
    startRoutine(SetLevelData());
    // With a train that has both cameras, the list gains the cockpit, the passenger camera and
    // then the main camera, and CameraSwitchBtn steps through them in that order.
    Cameras.push_back(MainCam);
    invokeRepeating("PlayVoiceOvers", 15, 15);
}

// Switches on the level and the train that the store names, then plays the intro: a fade, the
// level's cut-scene object, the main camera, the start sign with the controls and, on the very
// first play, the two frozen tutorials.
rd::Routine GameManager::SetLevelData() {
    auto& prefs = rd::PreferenceStore::current();
    // A mode outside Levels plays as career throughout (level, light and train alike).
    const int stored = storedGameMode();
    const int mode =
        Levels.empty() ? stored : StoredIndex::within(stored, Levels.size(), "CurrentMode", *this, "Levels");
    // On failure the routine ends before its first wait. The controls then stay off and introOver_
    // stays false, so a rival that was paused is not released.
    if (!setUpLevel(mode) || !setUpTrain(mode)) co_return;

    // With game time at normal speed the waits add up to 0.5 + 2 + 1 + 1 = 4.5 s before the start
    // sign and the controls appear, and the sign goes 3 s later, at 7.5 s.
    my_fade_manger::instance->FadeOut(0.5f);
    co_await rd::waitSeconds(0.5);
    levelStats->cutsceneObj->setActive(true);
    co_await rd::waitRealSeconds(2);
    my_fade_manger::instance->FadeIn(2);
    levelStats->cutsceneObj->setActive(false);
    co_await rd::waitSeconds(1);
    setMainCameraEnabled(true);
    my_fade_manger::instance->FadeOut(1);
    co_await rd::waitSeconds(1);
    GoText->setActive(true);
    Controls->setActive(true);
    co_await rd::waitSeconds(3);
    GoText->setActive(false);
    // The flag goes up before the call because releaseRivalWhenBothReady reads it. If the mission
    // box is still open, nothing happens here and StartLevel makes the release.
    introOver_ = true;
    releaseRivalWhenBothReady();
    if (prefs.getInt("PlayedFirstTime") != 0) co_return;

    // These waits count real seconds because ShowThrottleTutorial sets the time scale to 0, and a
    // wait in game time would not run out while the game is frozen.
    co_await rd::waitRealSeconds(0.1);
    ShowThrottleTutorial();
    co_await rd::waitRealSeconds(2.5);
    UIManager::instance->ThrottleTut->setActive(false);
    startRoutine(TurnTutorial());
    // Written once the second tutorial has been started, so a run that is left earlier shows the
    // tutorials again next time.
    prefs.setInt("PlayedFirstTime", 1);
}

bool GameManager::setUpLevel(int mode) {
    rd::GameObject* level = chooseLevel(mode);
    if (!level) return false;
    activeLevel = level;
    // The level is switched on before its LevelStats is used. A LevelBuilder on the same object
    // fills in splines and TrainAI from its awake or start, and the rival's pause and the train's
    // track depend on those values.
    level->setActive(true);
    levelStats = level->getComponent<LevelStats>();
    if (!levelStats) {
        rd::Log::error(rd::format("{}: the level object {} has no LevelStats", describe(), level->path()));
        return false;
    }
    if (levelStats->camPos) placeMainCamera(*levelStats->camPos);
    // Needs levelStats, so it comes after the check above. The rival is held from here until both
    // the intro and the mission box are done.
    setRivalPaused(true);
    for (const auto& connection : levelStats->connections)
        if (connection) connection->setActive(true);
    return true;
}

// The train's own cameras join the camera list; the train goes onto the level's first track.
bool GameManager::setUpTrain(int mode) {
    rd::GameObject* train = chooseTrain(mode);
    if (!train) return false;
    activePlayer = train;
    markOnMinimaps(*train);
    // A train without a TrainManager is still switched on and the intro goes on, but it adds no
    // cameras and gets no track. False is returned only when there is no train at all.
    TrainManager* consist = consistOf(*train, *this);
    if (consist && consist->cockpit) Cameras.push_back(consist->cockpit);
    if (consist && consist->PassCam) Cameras.push_back(consist->PassCam);
    train->setActive(true);
    if (!consist) return true;
    if (levelStats->splines.empty()) {
        rd::Log::error(rd::format("{}: the level {} has no track in splines for the train", describe(),
                                  activeLevel->path()));
        return true;
    }
    // The first spline is the level's main line: LevelBuilder lays that one before branches, the
    // rival's track and crossing lines.
    consist->Spline = levelStats->splines.front();
    return true;
}

rd::GameObject* GameManager::chooseLevel(int mode) {
    if (Levels.empty()) {
        rd::Log::error(rd::format("{}: Levels is empty; there is no level to play", describe()));
        return nullptr;
    }
    // The index is not tested here. SetLevelData has already fitted the mode to the size of
    // Levels.
    rd::GameObject& root = *Levels[static_cast<std::size_t>(mode)];
    if (root.childCount() == 0) {
        rd::Log::error(rd::format("{}: the mode root {} holds no level objects", describe(), root.path()));
        return nullptr;
    }
    // Endless has a single level, so the stored level number is not read and levelNo keeps its
    // value. The Light object is off in this mode and on in the other two.
    if (mode > 1) {
        Light->setActive(false);
        return &root.child(0);
    }
    const int stored = rd::PreferenceStore::current().getInt("CurrentLevel");
    levelNo = StoredIndex::within(stored, root.childCount(), "CurrentLevel", *this, root.path());
    Light->setActive(true);
    return &root.child(static_cast<std::size_t>(levelNo));
}

rd::GameObject* GameManager::chooseTrain(int mode) {
    // Endless drives its own train and ignores the stored selection. An unset FreeModeTrain is
    // logged and returned as null, which makes setUpTrain fail and ends the intro before it
    // starts.
    if (mode > 1) {
        if (!FreeModeTrain) rd::Log::error(rd::format("{}: FreeModeTrain is not set", describe()));
        return FreeModeTrain.get();
    }
    if (PlayerTrains.empty()) {
        rd::Log::error(rd::format("{}: PlayerTrains is empty; there is no train to drive", describe()));
        return nullptr;
    }
    const int stored = rd::PreferenceStore::current().getInt("currentPlayer");
    return &*PlayerTrains[StoredIndex::within(stored, PlayerTrains.size(), "currentPlayer", *this,
                                              "PlayerTrains")];
}

// A minimap of the level shows where the train in use is.
// The marker follows where the train is: the root of a consist stays put while its cars ride
// the track, so the consist's aiming point (its front car) stands for it when it has one.
void GameManager::markOnMinimaps(rd::GameObject& train) {
    rd::Scene* scene = gameObject().scene();
    if (!scene) return;
    const auto* consist = train.getComponent<TrainManager>();
    rd::GameObject* marked = consist && consist->target ? consist->target.get() : &train;
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        for (rd::Minimap* map : scene->root(i).getComponentsInChildren<rd::Minimap>(true))
            map->target = marked;
}

// The level's pose for the main camera is kept as the local pose of a marker object.
void GameManager::placeMainCamera(const rd::GameObject& pose) {
    // The camera component goes off before the move, so the jump to the new pose is not drawn.
    setMainCameraEnabled(false);
    MainCam->transform().setPosition(pose.transform().localPosition());
    MainCam->transform().setEulerAngles(pose.transform().localEulerAngles());
}

void GameManager::setMainCameraEnabled(bool enabled) {
    if (auto* camera = MainCam->getComponent<rd::CameraComponent>())
        camera->setEnabled(enabled);
    else
        rd::Log::error(rd::format("{}: MainCam {} has no Camera", describe(), MainCam->path()));
}

// The rival leaves at the start sign or when the player closes the mission box, whichever is
// later: a player who reads the whole mission before starting still races from a standing start.
void GameManager::releaseRivalWhenBothReady() {
    // Called from both places that raise one of the flags, so the order in which the two events
    // happen does not matter.
    if (introOver_ && missionStarted_) setRivalPaused(false);
}

// The rival's track and its running sound are off while it waits.
void GameManager::setRivalPaused(bool paused) {
    // A level without a rival has no TrainAI, which is normal and not logged. A rival without a
    // TrainManager is logged by consistOf and left as it is.
    if (!levelStats->TrainAI) return;
    TrainManager* rival = consistOf(*levelStats->TrainAI, *this);
    if (!rival) return;
    rival->Spline->setEnabled(!paused);
    rival->TrainSound->setEnabled(!paused);
}

void GameManager::setCanvasMode(rd::CanvasRenderMode mode) {
    gameCanvas->renderMode = mode;
}

void GameManager::StartLevel() {
    // StartTimer takes its time from targetTime, so the level's time has to be copied first.
    targetTime = levelStats->time;
    StartTimer();
    missionStarted_ = true;
    releaseRivalWhenBothReady();
    const int mode = storedGameMode();
    // Modes and levels count from 0 in the code and from 1 in the event's name: mode 0 with
    // levelNo 4 is sent as "Mode 1 Level 5 Start".
    Vexlo_Plugin::GameManager::Instance().GameAnalyticeEventStart(
        rd::format("Mode {} Level {} Start", mode + 1, levelNo + 1));
}

void GameManager::StartTimer() {
    timerRef->StartTimer(targetTime);
}

void GameManager::DeactiveMissionDialog() {
    missionInstructionBox->setActive(false);
    StartLevel();
}

// The result panel is the interface controller's; the first outcome whose delay runs out shows
// it, so a crash behind the finish still loses a career level whose 8 s have not run out.
void GameManager::startResult(bool result, float delayTime) {
    startRoutine(UIManager::instance->GameOverUI(result, delayTime));
}

void GameManager::MissionComplete() {
    // The rival is switched off before the result is started, so it does not run on through the
    // delay: 8 s in career, 3 s in racing and endless.
    if (levelStats->TrainAI) levelStats->TrainAI->setActive(false);
    if (storedGameMode() != kCareerMode) {
        startResult(true, 3);
        return;
    }
    startResult(true, 8);
    ChangeAngleFall::changeAngle = false; // the next level's chase camera starts near
}

void GameManager::MissionFailed() {
    if (levelStats->TrainAI) levelStats->TrainAI->setActive(false);
    VOaudio->gameObject().setActive(false);
    // A failed mission shows its panel with a delay of 0, while a loss through health waits 2 s.
    startResult(false, 0);
    switchOffTrainSounds();
}

void GameManager::MissionFailedBecause(LoseReason reason) {
    // The reason is noted first, so that it is already set when the result routine is started.
    noteLoseReason(reason);
    MissionFailed();
}

void GameManager::noteLoseReason(LoseReason reason) {
    // Unknown stands for "not named yet". If a fall is noted and a crash follows, the fall stays
    // as the reason.
    if (loseReason == LoseReason::Unknown) loseReason = reason;
}

void GameManager::switchOffTrainSounds() {
    if (!activePlayer) return;
    if (TrainManager* consist = consistOf(*activePlayer, *this)) consist->Sounds->setActive(false);
}

// Hides the finished marker and shows the next one, or wins when none is left. With two markers,
// the first call swaps marker 0 for marker 1, and the second hides marker 1, moves the count to 2
// and starts the winning result. With no markers, a first call at count 0 wins at once.
void GameManager::UpdateObjective() {
    if (objectiveCount >= 0 && static_cast<std::size_t>(objectiveCount) < levelObj.size())
        levelObj[static_cast<std::size_t>(objectiveCount)]->setActive(false);
    ++objectiveCount;
    if (static_cast<std::size_t>(objectiveCount) < levelObj.size()) {
        activeObjective = levelObj[static_cast<std::size_t>(objectiveCount)];
        activeObjective->setActive(true);
        return;
    }
    gameOver = true;
    startResult(true, 2);
}

void GameManager::ReducePlayerHealth(float damage) {
    playerHealth -= damage;
    HealthSlider->setValue(playerHealth);
    // Exactly 0 already counts as dead. deadOnce is true until the first death, so further damage
    // during the 2 s delay lowers the bar but does not start a second result. With 100 health, two
    // hits of 60 leave 40 and then -20, and the second one loses the run.
    if (playerHealth > 0 || !deadOnce) return;
    gameOver = true;
    deadOnce = false;
    UIManager::instance->DisableAllControls();
    startResult(false, 2);
}

void GameManager::CameraSwitchBtn() {
    if (Cameras.empty()) return;
    // currentCam is the camera to show on this press, not the one in view, and it is moved on
    // afterwards. The wrap therefore happens one press later: with three cameras and a start at 0
    // the presses show 0, 1, 2 and then 0 again.
    if (currentCam < 0 || static_cast<std::size_t>(currentCam) >= Cameras.size()) currentCam = 0;
    for (const auto& camera : Cameras)
        camera->setActive(false);
    Cameras[static_cast<std::size_t>(currentCam)]->setActive(true);
    ++currentCam;
}

void GameManager::ChangeTrain() {
    if (trainObjects.empty()) return;
    // Moves on before showing, so with currentTrain at 0 the first call shows set 1. Past the last
    // set it goes back to 0.
    ++currentTrain;
    if (currentTrain < 0 || static_cast<std::size_t>(currentTrain) >= trainObjects.size()) currentTrain = 0;
    // Everything goes off before the chosen set goes on, so an object that belongs to several sets
    // ends up on when the chosen set holds it.
    for (const auto& set : trainObjects)
        for (const auto& object : set.trainObjs)
            object->setActive(false);
    for (const auto& object : trainObjects[static_cast<std::size_t>(currentTrain)].trainObjs)
        object->setActive(true);
}

void GameManager::FadeDisable() {
    my_fade_manger::instance->FadeOut(1);
}

rd::Routine GameManager::LevelAnims() {
    const auto& shots = levelStats->animScene;
    if (!shots.empty()) {
        // The level's first child is taken as the stage that holds the shots. It is switched on
        // around the whole sequence, while the shots inside it go on and off one at a time.
        rd::GameObject& stage = activeLevel->child(0);
        stage.setActive(true);
        for (std::size_t i = 0; i < shots.size(); ++i) {
            shots[i]->setActive(true);
            co_await rd::waitSeconds(shotTime(i));
            shots[i]->setActive(false);
        }
        stage.setActive(false);
    }
    // The typing runs as a routine of its own and is not waited for, so the pause button appears
    // while the text is still being typed.
    startRoutine(Typer(levelStats->missionText));
    pauseButton->setActive(true);
    co_await rd::nextFrame();
}

float GameManager::shotTime(std::size_t shot) const {
    // The times are matched to the shots by position. A shot with no time is logged and gets 0 s,
    // so the sequence goes on instead of reading past the end of the list.
    if (shot < levelStats->scenesTime.size()) return levelStats->scenesTime[shot];
    rd::Log::error(rd::format("{}: the level {} has no time in scenesTime for intro shot {}", describe(),
                              activeLevel->path(), shot));
    return 0;
}

// The text is taken by value because the routine goes on after its caller has moved on, and its
// own copy must last through the waits. At 0.04 s for each character, 100 characters take about 4
// s.
rd::Routine GameManager::Typer(std::string instruction) {
    missionText->layoutText =
        missionText->text + instruction; // laid out whole, so that no word jumps to the next line
    co_await rd::waitSeconds(0.04);
    for (const std::string& character : utf8Characters(instruction)) {
        // A player who closes the box before the typing ends hears no more of it.
        auto* tick = missionText->gameObject().getComponent<rd::AudioSource>();
        // The tick is looked up again for each character, so typing goes on without sound once the
        // label's source is missing or inactive.
        if (tick && tick->isActiveAndEnabled()) tick->Play();
        missionText->text += character;
        co_await rd::waitSeconds(0.04);
    }
}

// Leaves the game frozen and the canvas in camera mode. They are put back by BackToGame or by the
// end of TurnTutorial.
void GameManager::ShowThrottleTutorial() {
    setCanvasMode(rd::CanvasRenderMode::ScreenSpaceCamera);
    UIManager::instance->ThrottleTut->setActive(true);
    rd::Time::setTimeScale(0);
}

rd::Routine GameManager::TurnTutorial() {
    co_await rd::waitRealSeconds(1);
    // Set again although the throttle tutorial did the same, because BackToGame may have restored
    // the overlay canvas and the running clock in the meantime.
    setCanvasMode(rd::CanvasRenderMode::ScreenSpaceCamera);
    UIManager::instance->LeverTut->setActive(true);
    rd::Time::setTimeScale(0);
    co_await rd::waitRealSeconds(2.5);
    UIManager::instance->LeverTut->setActive(false);
    // The canvas and the clock go back together, as in BackToGame. Without a call to that method,
    // the freeze that began with the throttle tutorial lasts about 2.5 + 1 + 2.5 = 6 real seconds.
    setCanvasMode(rd::CanvasRenderMode::ScreenSpaceOverlay);
    rd::Time::setTimeScale(1);
}

void GameManager::BackToGame() {
    setCanvasMode(rd::CanvasRenderMode::ScreenSpaceOverlay);
    rd::Time::setTimeScale(1);
}

// No clip plays twice in a row. With a single clip there is nothing to alternate with, so it
// plays every time; with none there is nothing to play.
void GameManager::PlayVoiceOvers() {
    // No voice-over starts unless the speed slider stands above -1.
    if (!(SplineControllerInputRail::instance->speedSlider->value > -1)) return;
    const int count = static_cast<int>(VOs.size());
    if (count == 0) return;
    int next = 0;
    if (count > 1) {
        // Draws again until the index differs from the last one, which can only end when there are
        // two or more clips; hence the test on count. With lastValue at its initial 0, the first
        // clip played is not entry 0.
        do
            next = rd::Random::range(0, count);
        while (next == lastValue);
    }
    lastValue = next;
    VOaudio->PlayOneShot(VOs[static_cast<std::size_t>(next)]);
}

void GameManager::OnAnime() {
    GoText->setActive(true);
}

void GameManager::OffAnime() {
    GoText->setActive(false);
}

void GameManager::on_camera() {}
