#include "game/train/SplineControllerInputRail.h"

#include "game/run/GameMode.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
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
    if (!isLevelBasedMode(prefs.getInt("CurrentMode"))) {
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
    if (train->Engine) engineSound(*train);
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
