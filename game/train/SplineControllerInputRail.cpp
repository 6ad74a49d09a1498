#include "game/train/SplineControllerInputRail.h"

#include "game/run/GameManager.h"
#include "game/run/GameMode.h"
#include "game/train/ButtonBreak.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"

#include <string>

rd::Ref<SplineControllerInputRail> SplineControllerInputRail::instance;

RD_COMPONENT(SplineControllerInputRail) {
    type.field("acceleration", &SplineControllerInputRail::acceleration)
        .field("limit", &SplineControllerInputRail::limit)
        .field("playerTrain", &SplineControllerInputRail::playerTrain)
        .field("speedSlider", &SplineControllerInputRail::speedSlider)
        .field("max", &SplineControllerInputRail::max)
        .field("min", &SplineControllerInputRail::min)
        .field("tempValue", &SplineControllerInputRail::tempValue)
        .field("verticalInput", &SplineControllerInputRail::verticalInput)
        .field("slider2", &SplineControllerInputRail::slider2)
        .field("handle", &SplineControllerInputRail::handle)
        .field("SpeedText", &SplineControllerInputRail::SpeedText)
        .field("player", &SplineControllerInputRail::player)
        .field("spToShow", &SplineControllerInputRail::spToShow)
        .field("sp", &SplineControllerInputRail::sp)
        .operation("Honk", &SplineControllerInputRail::Honk)
        .operation("Break", &SplineControllerInputRail::Break)
        .operation("StopSound", &SplineControllerInputRail::StopSound)
        .check([](const SplineControllerInputRail& c, std::vector<std::string>& problems) {
            c.findProblems(problems);
        });
}

namespace {

// Floor first, then cap, with no assumption that the floor lies below the cap.
float clampBetween(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// The engine's pitch for the throttle band in which the sound starts.
float enginePitch(float throttle) {
    if (throttle > 0.5f && throttle <= 1) return 1.0f;
    if (throttle > 0 && throttle <= 0.5f) return 0.89f;
    if (throttle > -0.5f && throttle <= 0) return 0.75f;
    return 0.5f;
}

} // namespace

void SplineControllerInputRail::findProblems(std::vector<std::string>& problems) const {
    if (!speedSlider) problems.push_back("speedSlider is not set: the throttle drives nothing");
    if (!SpeedText) problems.push_back("SpeedText is not set: the speed is not shown");
    if (playerTrain.size() <= kEndlessTrain)
        problems.push_back(rd::format("playerTrain has {} entries: endless mode drives entry {}",
                                      playerTrain.size(), kEndlessTrain));
    // The bottom of the throttle is the brake: the brake button and the braking finish move it
    // to -1, and every value above drives.
    if (min != -1 || max != 1)
        problems.push_back(
            rd::format("the throttle runs from {} to {}; it must run from -1 (the brake) to 1", min, max));
    // The brake button and the braking finish of a level show slider2 in place of the handle.
    const bool braked = GameManager::instance || hasBrakeButton();
    if (braked && !slider2)
        problems.push_back("slider2 is not set: braking has no slider to show the throttle to return to");
    if (braked && !handle) problems.push_back("handle is not set: braking cannot hide the throttle's handle");
    // With a level controller in the scene, only the entries of its trains are ever driven.
    for (std::size_t i = 0; i < playerTrain.size(); ++i)
        if (!GameManager::instance || trainOfEntry(i)) findTrainProblems(i, braked, problems);
}

bool SplineControllerInputRail::hasBrakeButton() const {
    const rd::Scene* scene = gameObject().scene();
    if (!scene) return false;
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        if (!scene->root(i).getComponentsInChildren<ButtonBreak>(true).empty()) return true;
    return false;
}

// Entry i drives PlayerTrains entry i of the level controller (the endless train at entry 8):
// its followers must be that train's, and it needs the brake sound that the brake button plays.
void SplineControllerInputRail::findTrainProblems(std::size_t entry, bool braked,
                                                  std::vector<std::string>& problems) const {
    const Train& train = playerTrain[entry];
    const rd::GameObject* driven = trainOfEntry(entry);
    if (braked && !train.Brakes)
        problems.push_back(rd::format("playerTrain entry {} has no Brakes sound", entry));
    if (driven && train.splineController.empty())
        problems.push_back(
            rd::format("playerTrain entry {} drives no follower (splineController is empty)", entry));
    for (std::size_t i = 0; i < train.splineController.size(); ++i) {
        const rd::SplineFollower* follower = train.splineController[i].get();
        if (!follower) {
            problems.push_back(
                rd::format("playerTrain entry {}: splineController entry {} names no follower", entry, i));
            continue;
        }
        if (driven && !isWithin(follower->gameObject(), *driven))
            problems.push_back(
                rd::format("playerTrain entry {}: the follower {} is not on {}, the train it drives", entry,
                           follower->gameObject().path(), driven->path()));
    }
}

// The train that the level controller puts on the track for an entry, when the scene has one.
const rd::GameObject* SplineControllerInputRail::trainOfEntry(std::size_t entry) {
    const GameManager* run = GameManager::instance.get();
    if (!run) return nullptr;
    if (entry == static_cast<std::size_t>(kEndlessTrain)) return run->FreeModeTrain.get();
    return entry < run->PlayerTrains.size() ? run->PlayerTrains[entry].get() : nullptr;
}

bool SplineControllerInputRail::isWithin(const rd::GameObject& object, const rd::GameObject& ancestor) {
    for (const rd::GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

void SplineControllerInputRail::awake() {
    instance = this;
}

void SplineControllerInputRail::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void SplineControllerInputRail::start() {
    if (speedSlider) {
        speedSlider->setMinValue(min);
        speedSlider->setMaxValue(max);
    } else {
        rd::Log::error(rd::format("{}: speedSlider is not set: the throttle drives nothing", describe()));
    }
    player = chooseTrain();
}

// In career and racing the stored choice of the train selection; endless mode has its own train.
int SplineControllerInputRail::chooseTrain() const {
    auto& prefs = rd::PreferenceStore::current();
    if (!isLevelBasedMode(storedGameMode())) {
        if (playerTrain.size() <= kEndlessTrain)
            rd::Log::error(
                rd::format("{}: playerTrain has {} entries and no endless-mode train {}: nothing is "
                           "driven",
                           describe(), playerTrain.size(), kEndlessTrain));
        return kEndlessTrain;
    }
    const int stored = prefs.getInt("currentPlayer");
    if (stored < 0 || static_cast<std::size_t>(stored) >= playerTrain.size()) {
        // The store is a file on the player's disk: a value that no train answers to must not
        // stop the level.
        rd::Log::error(rd::format("{}: \"currentPlayer\" is {}, but playerTrain has {} entries: driving "
                                  "train 0 instead",
                                  describe(), stored, playerTrain.size()));
        return 0;
    }
    return stored;
}

Train* SplineControllerInputRail::drivenTrain() {
    if (player < 0 || static_cast<std::size_t>(player) >= playerTrain.size()) return nullptr;
    return &playerTrain[static_cast<std::size_t>(player)];
}

float SplineControllerInputRail::throttle() const {
    return speedSlider->value;
}

void SplineControllerInputRail::update() {
    Train* train = drivenTrain();
    if (!train || !speedSlider) return;
    // The train's Sounds object is off while paused, after a failure and on the result panel;
    // asking a switched-off engine to play would only ask again next frame.
    if (train->Engine && train->Engine->isActiveAndEnabled()) engineSound(*train);
    for (const rd::Ref<rd::SplineFollower>& follower : train->splineController)
        if (follower) drive(*follower);
}

// The pitch is chosen once, when the sound starts: moving the throttle while it plays keeps it.
void SplineControllerInputRail::engineSound(Train& train) {
    rd::AudioSource& engine = *train.Engine;
    if (throttle() > -1 && !engine.isPlaying()) {
        engine.Play();
        engine.pitch = enginePitch(throttle());
        engine.volume = 0.5f;
    } else if (throttle() == -1 && engine.isPlaying()) {
        engine.Stop();
        engine.volume = 0.02f;
    }
}

// The lower half of the throttle pulls hard up to a low cap; the upper half climbs slowly to
// caps of 25 to 50. The brake position falls by 10 per second, and a train never stops dead.
void SplineControllerInputRail::drive(rd::SplineFollower& follower) {
    if (throttle() > -1 && throttle() <= 1)
        tempValue = throttle() + 1;
    else if (throttle() == -1)
        tempValue = -1;
    acceleration = throttle() > 0 ? tempValue + tempValue : 10;
    limit = throttle() > -0.5f ? tempValue * 2.5f * 10 : 12.5f;
    verticalInput = clampBetween(tempValue, -1, 1);
    follower.speed =
        clampBetween(follower.speed + verticalInput * acceleration * rd::Time::deltaTime(), 0.001f, limit);
    showSpeed(follower.speed);
}

void SplineControllerInputRail::showSpeed(float speed) {
    spToShow = speed * 3.6f;
    sp = static_cast<int>(spToShow);
    if (SpeedText) SpeedText->text = std::to_string(sp);
}

void SplineControllerInputRail::Honk() {
    Train* train = drivenTrain();
    if (!train || !train->hornSFX) return;
    if (!train->hornSFX->isPlaying()) train->hornSFX->Play();
}

void SplineControllerInputRail::Break() {
    speedSlider->setValue(-1);
}

void SplineControllerInputRail::StopSound() {
    Train* train = drivenTrain();
    if (train && train->Brakes) train->Brakes->Stop();
}
