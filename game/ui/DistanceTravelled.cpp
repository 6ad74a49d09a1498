/*
 * Adds up the straight steps that the driven train's lead car makes from frame to frame and writes
 * the sum to a label. update() counts only while record is set; RecordDistance() gets the car from
 * leadCar() and uses measuring_ to tell whether lastPosition is a valid start for a step.
 * ToggleRecord() drops that start, so the way gone while the count was off is not added.
 */
#include "game/ui/DistanceTravelled.h"

#include "game/train/SplineControllerInputRail.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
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
        .field("DistanceShown", &DistanceTravelled::DistanceShown)
        .operation("RecordDistance", &DistanceTravelled::RecordDistance)
        .operation("ToggleRecord", &DistanceTravelled::ToggleRecord);
    type.check([](const DistanceTravelled& counter, std::vector<std::string>& problems) {
        if (!counter.DistanceText)
            problems.push_back("DistanceText is not set: the distance has nowhere to show");
        if (!SplineControllerInputRail::instance)
            problems.push_back("the scene has no SplineControllerInputRail whose train it measures");
    });
}

std::string DistanceTravelled::metres(int distance) {
    return rd::format("{} m", distance);
}

void DistanceTravelled::awake() {
    instance = this;
}

void DistanceTravelled::update() {
    if (record) RecordDistance();
}

// One frame's count: the way the lead car went since the last counted frame. The first frame of
// a count (the run's start, or a restart after ToggleRecord) only takes its place.
void DistanceTravelled::RecordDistance() {
    if (const rd::GameObject* car = leadCar()) {
        const rd::Vec3 at = car->transform().position();
        // A car that went from (0, 0, 0) to (3, 0, 4) adds 5.
        if (measuring_) totalDistance += glm::length(at - lastPosition);
        lastPosition = at;
        measuring_ = true;
    }
    // The fraction stays in totalDistance: 412.75 shows as 412, and another 0.25 brings 413.
    // Without a car the sum reached so far is shown again.
    DistanceShown = static_cast<int>(std::floor(totalDistance));
    if (DistanceText) DistanceText->setText(metres(DistanceShown));
}

void DistanceTravelled::ToggleRecord() {
    record = !record;
    measuring_ = false;
}

// The object of the driven train's first follower, the lead car.
const rd::GameObject* DistanceTravelled::leadCar() {
    SplineControllerInputRail* throttle = SplineControllerInputRail::instance.get();
    Train* train = throttle ? throttle->drivenTrain() : nullptr;
    // The list must be known to hold an entry before front() is read; an unset first entry counts
    // as no train.
    if (train && !train->splineController.empty() && train->splineController.front())
        return &train->splineController.front()->gameObject();
    if (!saidNoTrain_) rd::Log::error(rd::format("{}: the scene has no driven train to measure", describe()));
    saidNoTrain_ = true;
    return nullptr;
}
