#include "game/train/TrainCarManager.h"

#include "game/train/MDJunctionControl.h"
#include "game/train/TrainManager.h"
#include "platform/core/Format.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>
#include <utility>

rd::Ref<TrainCarManager> TrainCarManager::instance;

RD_COMPONENT(TrainCarManager) {
    type.field("Waggon", &TrainCarManager::Waggon)
        .field("FrontAxis", &TrainCarManager::FrontAxis)
        .field("BackAxis", &TrainCarManager::BackAxis)
        .field("isCrossed", &TrainCarManager::isCrossed)
        .field("mTrain", &TrainCarManager::mTrain)
        .operation("setup", &TrainCarManager::setup)
        .check([](const TrainCarManager& car, std::vector<std::string>& problems) {
            // Set-up places only a car that has all three followers.
            const std::pair<const char*, bool> followers[] = {{"Waggon", bool(car.Waggon)},
                                                              {"FrontAxis", bool(car.FrontAxis)},
                                                              {"BackAxis", bool(car.BackAxis)}};
            for (const auto& [field, set] : followers)
                if (!set)
                    problems.push_back(
                        rd::format("{} names no follower, so the car is never put on the track", field));
            if (!car.gameObject().getComponentInParent<TrainManager>())
                problems.push_back("no TrainManager on it or above it: the car belongs to no train");
        });
}

void TrainCarManager::awake() {
    instance = this;
}

void TrainCarManager::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

bool TrainCarManager::hasAllFollowers() const {
    return Waggon && FrontAxis && BackAxis;
}

// Without a spline on the train the followers keep the track and speed that the scene gave them.
void TrainCarManager::setup() {
    mTrain = getComponentInParent<TrainManager>();
    if (!mTrain || !mTrain->Spline) return;
    for (const rd::Ref<rd::SplineFollower>& follower : {Waggon, FrontAxis, BackAxis})
        if (follower) setController(*follower, mTrain->Spline.get(), mTrain->Speed);
}

void TrainCarManager::setController(rd::SplineFollower& follower, rd::Spline* spline, float speed) {
    follower.setSpline(spline);
    follower.speed = speed;
    follower.controlPointReached().subscribe(*this, &TrainCarManager::OnCPReached);
}

// A point with a junction is taken only while its lever says so; any other connection (the
// hand-over to the next piece of track) always is.
void TrainCarManager::OnCPReached(const rd::ControlPointReached& event) {
    const MDJunctionControl* junction = event.spline.pointData<MDJunctionControl>(event.point);
    if (junction && !junction->UseJunction)
        event.follower.atConnection = rd::ConnectionChoice::Stay;
    else
        event.follower.atConnection = rd::ConnectionChoice::Switch;
}

float TrainCarManager::Position() const {
    return Waggon->position;
}

void TrainCarManager::setPosition(float position) {
    if (Waggon->position == position) return;
    const float halfAxles = mTrain->AxisDistance / 2;
    Waggon->setPosition(position);
    FrontAxis->setPosition(position + halfAxles);
    BackAxis->setPosition(position - halfAxles);
}

void TrainCarManager::lateUpdate() {
    keepAxles();
}

// Pulls both axles back to half the axle distance from the body once their spacing has drifted
// by the train's Limit; not while they straddle a junction or the end of a closed track.
void TrainCarManager::keepAxles() {
    if (!mTrain || !hasAllFollowers()) return;
    if (FrontAxis->spline != BackAxis->spline) return;
    if (FrontAxis->relativePosition() <= BackAxis->relativePosition()) return;
    const float body = Waggon->position;
    const float front = FrontAxis->position;
    const float back = BackAxis->position;
    const float axles = mTrain->AxisDistance;
    if (std::abs(std::abs(front - back) - axles) < mTrain->Limit) return;
    const float frontDrift = (front - body) - axles / 2;
    FrontAxis->move(std::abs(frontDrift),
                    frontDrift > 0 ? rd::TravelDirection::Backward : rd::TravelDirection::Forward);
    const float backDrift = (body - back) - axles / 2;
    BackAxis->move(std::abs(backDrift),
                   backDrift >= 0 ? rd::TravelDirection::Forward : rd::TravelDirection::Backward);
}
