#include "game/train/TrainManager.h"

#include "game/train/TrainCarManager.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>

RD_COMPONENT(TrainManager) {
    type.field("Spline", &TrainManager::Spline)
        .field("Speed", &TrainManager::Speed)
        .field("target", &TrainManager::target)
        .field("Position", &TrainManager::Position)
        .field("CarSize", &TrainManager::CarSize)
        .field("AxisDistance", &TrainManager::AxisDistance)
        .field("CarGap", &TrainManager::CarGap)
        .field("Limit", &TrainManager::Limit)
        .field("ExplosionParticle", &TrainManager::ExplosionParticle)
        .field("Sounds", &TrainManager::Sounds)
        .field("isSetup", &TrainManager::isSetup)
        .field("Cars", &TrainManager::Cars)
        .field("Cam", &TrainManager::Cam)
        .field("smokeParticle", &TrainManager::smokeParticle)
        .field("cockpit", &TrainManager::cockpit)
        .field("PassCam", &TrainManager::PassCam)
        .field("BreakSound", &TrainManager::BreakSound)
        .field("TrainSound", &TrainManager::TrainSound)
        .operation("setup", &TrainManager::setup);
}

void TrainManager::start() {
    setup();
}

// A train switched off and on again is placed anew in the next late pass.
void TrainManager::onDisable() {
    isSetup = false;
}

void TrainManager::setup() {
    if (Spline && Spline->needsRefresh()) Spline->refresh();
    collectCars();
    placeCars();
    isSetup = true;
}

// Front car first: the scene lists the cars in that order below the train.
void TrainManager::collectCars() {
    Cars.clear();
    for (TrainCarManager* car : gameObject().getComponentsInChildren<TrainCarManager>())
        Cars.emplace_back(car);
}

// Car k's centre stands at Position - CarSize / 2 - k * (CarSize + CarGap).
void TrainManager::placeCars() {
    float centre = Position - CarSize / 2;
    for (const rd::Ref<TrainCarManager>& car : Cars) {
        car->setup();
        if (car->hasAllFollowers()) car->setPosition(centre);
        centre -= CarSize + CarGap;
    }
}

void TrainManager::lateUpdate() {
    if (!isSetup) setup();
    keepCarsSpaced();
}

// Not while the train straddles a junction or the end of a closed track: the distances along
// two splines say nothing about each other.
bool TrainManager::wholeTrainOnOneSpline() const {
    const TrainCarManager* first = Cars.front().get();
    const TrainCarManager* last = Cars.back().get();
    if (!first || !last || !first->FrontAxis || !last->BackAxis) return false;
    if (first->FrontAxis->spline != last->BackAxis->spline) return false;
    return first->FrontAxis->relativePosition() > last->BackAxis->relativePosition();
}

// Each car is put back CarSize + CarGap behind the one ahead once it has drifted by Limit; a car
// corrected here is the reference for the one behind it.
void TrainManager::keepCarsSpaced() {
    if (Cars.size() < 2 || !wholeTrainOnOneSpline()) return;
    for (std::size_t i = 0; i + 1 < Cars.size(); ++i) {
        TrainCarManager* ahead = Cars[i].get();
        TrainCarManager* behind = Cars[i + 1].get();
        if (!ahead || !behind || !ahead->hasAllFollowers() || !behind->hasAllFollowers()) continue;
        const float drift = ahead->Position() - behind->Position() - CarSize - CarGap;
        if (std::abs(drift) >= Limit) behind->setPosition(behind->Position() + drift);
    }
}
