/*
 * Looks over a GameManager and the scene around it before a run and appends one readable line per
 * problem to the caller's list. findProblems runs six passes in turn; none uses another's result,
 * so their order only sets the order of the messages. A pass carries on after a problem, which is
 * why each one tests a reference again before looking inside it. The helpers above them gather
 * trains, sorted by who drives them, and check a single train, sound source or level. The caller's
 * list is never cleared, so entries already in it stay.
 */
#include "game/run/LevelRunChecks.h"

#include "game/run/FreeModeHandler.h"
#include "game/run/GameManager.h"
#include "game/run/LevelBuilder.h"
#include "game/run/LevelStats.h"
#include "game/track/TrackTags.h"
#include "game/train/Sounds.h"
#include "game/train/SplineControllerInputRail.h"
#include "game/train/TrainBodies.h"
#include "game/train/TrainManager.h"
#include "game/ui/BoundButtons.h"
#include "game/ui/DistanceTravelled.h"
#include "game/ui/Timer.h"
#include "game/ui/UIManager.h"
#include "game/ui/my_fade_manger.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/CameraComponent.h"
#include "platform/spline/Spline.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// Indexed by the position in GameManager's Levels. checkLevelObjects stops at three entries to
// match; raising that limit without adding a name here would read past the end of the array.
constexpr const char* kModeNames[] = {"career", "racing", "endless"};

// Records the gap and returns, so the caller goes on to its next check with the reference still
// empty.
void require(bool set, std::string_view what, std::vector<std::string>& problems) {
    if (!set) problems.push_back(rd::format("{} is not set", what));
}

// Every train that some part of the scene drives: the selectable ones and the endless one.
std::vector<const rd::GameObject*> playerTrains(const GameManager& run) {
    std::vector<const rd::GameObject*> trains;
    // Empty entries are left out, so checkTrains can dereference whatever it gets from this list.
    for (const auto& train : run.PlayerTrains)
        if (train) trains.push_back(train.get());
    // The endless train must stay last: checkTrains tells it from the selectable ones by that
    // position.
    if (run.FreeModeTrain) trains.push_back(run.FreeModeTrain.get());
    return trains;
}

// Trains that the player drives besides the level controller's: the endless content's list and
// the train sets that a train change switches between.
std::vector<const rd::GameObject*> driverTrains(const GameManager& run) {
    // A train may land here more than once. That does no harm, because checkTrains only searches
    // the list.
    std::vector<const rd::GameObject*> trains;
    for (const auto& set : run.trainObjects)
        for (const auto& object : set.trainObjs)
            if (object) trains.push_back(object.get());
    // Without a scene there are no handlers to look for, but the trains from the run's own sets
    // still count.
    const rd::Scene* scene = run.gameObject().scene();
    if (!scene) return trains;
    // The handlers can sit under any root of the scene, so the search is not limited to the run's
    // own object.
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        for (const FreeModeHandler* handler : scene->root(i).getComponentsInChildren<FreeModeHandler>(true))
            for (const auto& train : handler->PlayerTrains)
                if (train) trains.push_back(train.get());
    return trains;
}

// The object passed in serves only to reach its scene. Outside a scene the list is empty, and
// checkTrains then has no computer trains to check.
std::vector<const TrainManager*> trainsInScene(const rd::GameObject& anyObject) {
    std::vector<const TrainManager*> trains;
    const rd::Scene* scene = anyObject.scene();
    if (!scene) return trains;
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        for (const TrainManager* train : scene->root(i).getComponentsInChildren<TrainManager>(true))
            trains.push_back(train);
    return trains;
}

// The objects of its own consist that the run, the crash, the fall and the braking finish switch.
void checkConsistObjects(const TrainManager& consist, std::string_view role,
                         std::vector<std::string>& problems) {
    // Each pair holds the words for the message and whether the field is set, so another required
    // object needs just one more row.
    const std::pair<const char*, bool> objects[] = {
        {"Sounds (switched off on pause and failure)", bool(consist.Sounds)},
        {"target (where the cameras aim)", bool(consist.target)},
        {"ExplosionParticle (shown when it crashes)", bool(consist.ExplosionParticle)},
        {"smokeParticle (shown when it brakes at the finish)", bool(consist.smokeParticle)},
        {"BreakSound (played when it brakes at the finish)", bool(consist.BreakSound)}};
    for (const auto& [field, set] : objects)
        if (!set) problems.push_back(rd::format("{}: its TrainManager has no {}", role, field));
    // Asked only when there is a BreakSound; the loop above has already reported a missing one.
    if (consist.BreakSound && !consist.BreakSound->getComponent<rd::AudioSource>())
        problems.push_back(
            rd::format("{}: its BreakSound {} has no AudioSource", role, consist.BreakSound->path()));
}

// A source of sound effects follows the player's effects volume only with a Sounds component.
void checkFollowsVolume(const rd::AudioSource* source, std::string_view field,
                        std::vector<std::string>& problems) {
    // A null source passes in silence because checkSceneObjects reports it as missing, so one gap
    // gives one message.
    if (source && !source->getComponent<Sounds>())
        problems.push_back(rd::format("{} {} has no Sounds, so it ignores the effects volume", field,
                                      source->gameObject().path()));
}

// The data of a level that the scene fills itself (a LevelBuilder fills its level when it
// builds, so there is nothing to look at before the run).
void checkHandMadeLevel(const LevelStats& level, std::string_view role, std::vector<std::string>& problems) {
    if (level.getComponent<LevelBuilder>()) return;
    // Written as a negated comparison so that NaN is caught along with zero and negative times;
    // `time <= 0` would be false for NaN and let it through.
    if (!(level.time > 0))
        problems.push_back(rd::format("{}: its time limit is {} s; the countdown would end the run at once",
                                      role, level.time));
    // Counted by index because the message names the entry. An empty entry is passed over here
    // without a message.
    for (std::size_t i = 0; i < level.splines.size(); ++i) {
        const rd::Spline* track = level.splines[i].get();
        if (track && !track->gameObject().compareTag(TrackTags::Splines))
            problems.push_back(
                rd::format("{}: splines entry {} {} is not tagged \"Splines\", so a crash or a fall "
                           "leaves it on",
                           role, i, track->gameObject().path()));
    }
    // A level without a rival is complete at this point. The rest of the function is about the
    // rival alone, so a check for all levels belongs above this line.
    if (!level.TrainAI) return;
    const auto* rival = level.TrainAI->getComponent<TrainManager>();
    // The checks below read fields of the TrainManager, so without one they must not be reached.
    if (!rival) {
        problems.push_back(rd::format("{}: its TrainAI {} has no TrainManager", role, level.TrainAI->path()));
        return;
    }
    if (!rival->Spline)
        problems.push_back(
            rd::format("{}: its rival {} has no Spline to run on", role, level.TrainAI->path()));
    if (!rival->TrainSound)
        problems.push_back(rd::format("{}: its rival {} has no TrainSound for the intro to pause", role,
                                      level.TrainAI->path()));
}

} // namespace

void LevelRunChecks::findProblems(const GameManager& run, std::vector<std::string>& problems) {
    checkSceneObjects(run, problems);
    checkControllers(run, problems);
    checkMissionBox(run, problems);
    checkLevelObjects(run, problems);
    checkTrains(run, problems);
    checkLists(run, problems);
}

// The objects that the intro and the outcomes switch without asking whether they are there.
void LevelRunChecks::checkSceneObjects(const GameManager& run, std::vector<std::string>& problems) {
    require(bool(run.HealthSlider), "HealthSlider (the health bar)", problems);
    require(bool(run.gameCanvas), "gameCanvas (the interface canvas)", problems);
    require(bool(run.Controls), "Controls (the driving controls)", problems);
    require(bool(run.GoText), "GoText (the start sign)", problems);
    require(bool(run.Light), "Light (the scene light)", problems);
    require(bool(run.pauseButton), "pauseButton", problems);
    require(bool(run.missionInstructionBox), "missionInstructionBox (the mission box)", problems);
    require(bool(run.missionText), "missionText (the label the mission is typed into)", problems);
    require(bool(run.VOaudio), "VOaudio (the voice-over source)", problems);
    require(bool(run.MainCam), "MainCam", problems);
    // Looks inside MainCam only when it is set; the line above has already reported an empty one.
    if (run.MainCam && !run.MainCam->getComponent<rd::CameraComponent>())
        problems.push_back(
            rd::format("MainCam {} has no Camera to film the level with", run.MainCam->path()));
    if (run.missionText && !run.missionText->getComponent<rd::AudioSource>())
        problems.push_back(rd::format("missionText {} has no AudioSource for the typing sound",
                                      run.missionText->gameObject().path()));
    if (!run.getComponent<Timer>())
        problems.push_back("its object has no Timer to count the time limit down");
    // Kept in a variable because it is used twice: for the missing-source message and for the
    // volume check, which accepts null.
    const auto* ownSource = run.getComponent<rd::AudioSource>();
    if (!ownSource) problems.push_back("its object has no AudioSource for the win and lose sounds");
    checkFollowsVolume(ownSource, "its AudioSource on", problems);
    checkFollowsVolume(run.VOaudio.get(), "VOaudio", problems);
}

// The controllers are reached through static instance pointers, so one counts as missing while its
// pointer is null, whatever objects the scene holds.
void LevelRunChecks::checkControllers(const GameManager& run, std::vector<std::string>& problems) {
    if (!UIManager::instance) problems.push_back("the scene has no UIManager to show the results");
    if (!my_fade_manger::instance) problems.push_back("the scene has no my_fade_manger to fade the intro");
    if (!SplineControllerInputRail::instance)
        problems.push_back("the scene has no SplineControllerInputRail to drive the train");
    // Entry 2 is the endless mode, as in kModeNames. The size is tested before the entry is read
    // and the entry before its children are counted. An endless root with no levels under it needs
    // no distance counter.
    const bool hasEndless = run.Levels.size() > 2 && run.Levels[2] && run.Levels[2]->childCount() > 0;
    if (hasEndless && !DistanceTravelled::instance)
        problems.push_back("the scene has no DistanceTravelled to count an endless run's distance");
}

// Closing the mission box starts the countdown; no code closes it, a button must.
void LevelRunChecks::checkMissionBox(const GameManager& run, std::vector<std::string>& problems) {
    // checkSceneObjects reports a missing box, and there are no buttons to search without one.
    if (!run.missionInstructionBox) return;
    // The method is named by a string, so the compiler will not notice if DeactiveMissionDialog is
    // renamed; this text has to change with it.
    if (!BoundButtons::anyCalls(*run.missionInstructionBox, run.gameObject(), "DeactiveMissionDialog"))
        problems.push_back(
            rd::format("the mission box {} has no button bound to DeactiveMissionDialog of {}, so "
                       "the countdown never starts",
                       run.missionInstructionBox->path(), run.gameObject().path()));
}

// The run switches one level object on and none off, so the scene keeps them all off.
void LevelRunChecks::checkLevelObjects(const GameManager& run, std::vector<std::string>& problems) {
    // A shorter list is checked as far as it goes: with two entries only career and racing are
    // visited, and the absent endless entry gives no message.
    for (std::size_t mode = 0; mode < std::min<std::size_t>(run.Levels.size(), 3); ++mode) {
        const rd::GameObject* root = run.Levels[mode].get();
        if (!root) {
            problems.push_back(rd::format("Levels entry {} ({}) names no object", mode, kModeNames[mode]));
            // Skips only this mode, so the levels of the others are still checked.
            continue;
        }
        for (std::size_t i = 0; i < root->childCount(); ++i) {
            const rd::GameObject& level = root->child(i);
            const std::string role = rd::format("the {} level {} {}", kModeNames[mode], i, level.path());
            if (level.activeSelf())
                problems.push_back(
                    rd::format("{} is switched on: the run switches on only the level it plays", role));
            // A level with a LevelBuilder needs its LevelStats too; checkHandMadeLevel only spares
            // it the checks of the data inside.
            if (const auto* stats = level.getComponent<LevelStats>())
                checkHandMadeLevel(*stats, role, problems);
            else
                problems.push_back(rd::format("{} has no LevelStats", role));
        }
    }
}

void LevelRunChecks::checkTrains(const GameManager& run, std::vector<std::string>& problems) {
    // The endless train's entry number is also the count of entries before it. Were it 4, entries
    // 0 to 3 would be selectable: four trains pass and a fifth is reported.
    constexpr auto kSelectable = static_cast<std::size_t>(SplineControllerInputRail::kEndlessTrain);
    if (run.PlayerTrains.size() > kSelectable)
        problems.push_back(
            rd::format("PlayerTrains holds {} trains; the throttle's entry {} is the endless train, "
                       "so at most {} can be selectable",
                       run.PlayerTrains.size(), kSelectable, kSelectable));
    const auto drivable = playerTrains(run);
    for (std::size_t i = 0; i < drivable.size(); ++i) {
        const rd::GameObject& train = *drivable[i];
        // Both tests are needed. With PlayerTrains A and B and A also as FreeModeTrain, the list
        // is A, B, A: identity alone would call the first A the endless train. Position alone
        // would mislabel B when FreeModeTrain is empty.
        const std::string role = &train == run.FreeModeTrain.get() && i + 1 == drivable.size()
                                     ? rd::format("FreeModeTrain {}", train.path())
                                     : rd::format("PlayerTrains entry {} {}", i, train.path());
        if (const auto* consist = train.getComponent<TrainManager>())
            checkConsistObjects(*consist, role, problems);
        // Runs for a train without a TrainManager as well; only the consist check above depends on
        // having one.
        TrainBodies::checkPlayerTrain(train, role, problems);
    }
    const auto others = driverTrains(run);
    // A computer train is found by exclusion: its object has a TrainManager and is in neither
    // list. If the player gets another way to drive a train, driverTrains must learn of it, or
    // that train is checked here as a computer one.
    for (const TrainManager* consist : trainsInScene(run.gameObject())) {
        const rd::GameObject* train = &consist->gameObject();
        if (std::find(drivable.begin(), drivable.end(), train) == drivable.end() &&
            std::find(others.begin(), others.end(), train) == others.end())
            TrainBodies::checkComputerTrain(*train, problems);
    }
}

void LevelRunChecks::checkLists(const GameManager& run, std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < run.Cameras.size(); ++i)
        if (!run.Cameras[i]) problems.push_back(rd::format("Cameras entry {} names no camera", i));
    for (std::size_t i = 0; i < run.levelObj.size(); ++i) {
        // The switch must be on for entry 0 and off for the rest. Entry 2 switched on compares
        // true with false and is reported as "on"; entry 0 switched off is reported as "off". The
        // message can take the state from the index because it is reached only when the state is
        // the wrong one.
        const rd::GameObject* marker = run.levelObj[i].get();
        if (!marker)
            problems.push_back(rd::format("levelObj entry {} names no objective marker", i));
        else if (marker->activeSelf() != (i == 0))
            problems.push_back(
                rd::format("levelObj entry {} {} is switched {}: the scene shows the first marker "
                           "only",
                           i, marker->path(), i == 0 ? "off" : "on"));
    }
    // Reports the empty entries that driverTrains passes over. A set with no entries gives no
    // message.
    for (std::size_t set = 0; set < run.trainObjects.size(); ++set)
        for (std::size_t i = 0; i < run.trainObjects[set].trainObjs.size(); ++i)
            if (!run.trainObjects[set].trainObjs[i])
                problems.push_back(
                    rd::format("trainObjects entry {}: trainObjs entry {} names no object", set, i));
}
