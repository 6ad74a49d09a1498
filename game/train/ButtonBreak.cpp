/*
 * Makes a held button act as the train's brake by borrowing the throttle slider. A press saves the
 * slider's value in temp and moves the slider to -1; the release writes temp back, so the two
 * events work as a pair. The player index, chosen at start and corrected on a press in endless
 * mode, selects the train whose brake sound is played and stopped. The throttle controller is
 * looked up anew for each event, and without one the button only logs an error.
 */
#include "game/train/ButtonBreak.h"

#include "game/run/GameMode.h"
#include "game/run/StoredIndex.h"
#include "game/train/SplineControllerInputRail.h"
#include "game/train/Train.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"

RD_COMPONENT(ButtonBreak) {
    type.extends<rd::Button>()
        .field("temp", &ButtonBreak::temp)
        .field("player", &ButtonBreak::player)
        .check([](const ButtonBreak&, std::vector<std::string>& problems) {
            if (!SplineControllerInputRail::instance)
                problems.push_back("the scene has no SplineControllerInputRail whose throttle it brakes");
        });
}

void ButtonBreak::start() {
    player = chooseTrain(throttleController());
}

// The same train as the throttle drives: the stored choice in career and racing, the endless
// train otherwise.
int ButtonBreak::chooseTrain(const SplineControllerInputRail* throttle) const {
    auto& prefs = rd::PreferenceStore::current();
    if (!isLevelBasedMode(storedGameMode())) return SplineControllerInputRail::kEndlessTrain;
    const int stored = prefs.getInt("currentPlayer");
    // Without a throttle there is no list to fit the index to, so the stored number is returned as
    // it is; brakingTrain tests the range again before using it.
    if (!throttle) return stored;
    return StoredIndex::within(stored, throttle->playerTrain.size(), "currentPlayer", *this,
                               "the throttle's playerTrain");
}

SplineControllerInputRail* ButtonBreak::throttleController() const {
    SplineControllerInputRail* throttle = SplineControllerInputRail::instance.get();
    if (!throttle)
        rd::Log::error(rd::format("{}: the scene has no throttle controller to brake", describe()));
    return throttle;
}

Train* ButtonBreak::brakingTrain(SplineControllerInputRail& throttle) const {
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // number. A null result costs only the sound: the callers still move the sliders.
    if (player >= 0 && static_cast<std::size_t>(player) < throttle.playerTrain.size())
        return &throttle.playerTrain[static_cast<std::size_t>(player)];
    rd::Log::error(rd::format("{}: the throttle's playerTrain has no train {} whose brake could sound",
                              describe(), player));
    return nullptr;
}

// While the brake is held the second slider stands in for the throttle's handle and shows
// where the throttle will return.
void ButtonBreak::showSavedThrottle(SplineControllerInputRail& throttle, bool braking) {
    if (throttle.slider2) throttle.slider2->gameObject().setActive(braking);
    if (throttle.handle) throttle.handle->setActive(!braking);
}

void ButtonBreak::onPointerDown(const rd::PointerEvent& event) {
    rd::Button::onPointerDown(event);
    SplineControllerInputRail* throttle = throttleController();
    if (!throttle || !throttle->speedSlider) return;

    // The value must be saved before the next line overwrites it. From 0.6, temp becomes 0.6, the
    // throttle goes to -1, slider2 is given 0.6, and the release hands 0.6 back to the throttle.
    temp = throttle->speedSlider->value;
    throttle->speedSlider->setValue(-1);
    // The mode may have become endless since start chose the train, so the index is set again
    // here.
    if (isEndlessMode(storedGameMode())) player = SplineControllerInputRail::kEndlessTrain;
    if (Train* train = brakingTrain(*throttle); train && train->Brakes) train->Brakes->Play();
    showSavedThrottle(*throttle, true);
    if (throttle->slider2) throttle->slider2->setValue(temp);
}

void ButtonBreak::onPointerUp(const rd::PointerEvent& event) {
    rd::Button::onPointerUp(event);
    SplineControllerInputRail* throttle = throttleController();
    if (!throttle) return;

    // The train whose brake the press started, even if the mode has changed since.
    if (Train* train = brakingTrain(*throttle); train && train->Brakes) train->Brakes->Stop();
    showSavedThrottle(*throttle, false);
    if (throttle->speedSlider) throttle->speedSlider->setValue(temp);
}
