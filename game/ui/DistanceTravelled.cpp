#include "game/ui/DistanceTravelled.h"

#include "game/train/SplineControllerInputRail.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>
#include <string>

rd::Ref<DistanceTravelled> DistanceTravelled::instance;

RD_COMPONENT(DistanceTravelled) {
    type.field("totalDistance", &DistanceTravelled::totalDistance)
        .field("record", &DistanceTravelled::record)
        .field("lastPosition", &DistanceTravelled::lastPosition)
        .field("DistanceText", &DistanceTravelled::DistanceText)
        .field("DistanceSpeed", &DistanceTravelled::DistanceSpeed)
        .field("DistanceShown", &DistanceTravelled::DistanceShown)
        .field("value", &DistanceTravelled::value)
        .operation("RecordDistance", &DistanceTravelled::RecordDistance)
        .operation("ToggleRecord", &DistanceTravelled::ToggleRecord);
    type.check([](const DistanceTravelled& counter, std::vector<std::string>& problems) {
        if (!counter.DistanceText)
            problems.push_back("DistanceText is not set: the distance has nowhere to show");
        if (!SplineControllerInputRail::instance)
            problems.push_back("the scene has no SplineControllerInputRail whose throttle it reads");
    });
}

namespace {
constexpr float kBrake = -1; // the throttle's brake position
constexpr float kStepEvery = 1000;
} // namespace

void DistanceTravelled::awake() {
    instance = this;
}

void DistanceTravelled::start() {
    lastPosition = transform().position();
}

void DistanceTravelled::update() {
    if (record) RecordDistance();
}

void DistanceTravelled::RecordDistance() {
    if (value > 0 && std::fmod(value, kStepEvery) == 0 && !throttleAtBrake()) ++DistanceShown;
    DistanceText->setText(std::to_string(DistanceShown));
    value += 2;
}

void DistanceTravelled::ToggleRecord() {
    record = !record;
}

// Without a throttle in the scene nobody can drive, so the counter takes that as braking.
bool DistanceTravelled::throttleAtBrake() const {
    const SplineControllerInputRail* throttle = SplineControllerInputRail::instance.get();
    if (!throttle || !throttle->speedSlider) {
        rd::Log::error(rd::format("{}: the scene has no throttle with a speedSlider to read", describe()));
        return true;
    }
    return throttle->speedSlider->value == kBrake;
}
