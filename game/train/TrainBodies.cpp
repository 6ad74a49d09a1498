/*
 * Checks how trains are set up in the scene and appends a message for each problem, leaving the
 * trains unchanged. Both entry points gather a train's cars and then each car's solid colliders. A
 * player body needs its tag and a Rigidbody that is neither kinematic nor under gravity; a
 * computer-driven body needs only its tag. Checking goes on after a problem, so one pass reports
 * them together.
 */
#include "game/train/TrainBodies.h"

#include "game/track/TrackTags.h"
#include "game/train/TrainCarManager.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

// The solid colliders of a car: its bodies. Trigger volumes on a train are not what the track
// reacts to.
std::vector<const rd::Collider*> bodiesOf(const TrainCarManager& car) {
    std::vector<const rd::Collider*> bodies;
    for (const rd::Collider* collider : car.gameObject().getComponentsInChildren<rd::Collider>(true))
        if (!collider->isTrigger) bodies.push_back(collider);
    return bodies;
}

std::vector<const TrainCarManager*> carsOf(const rd::GameObject& train) {
    std::vector<const TrainCarManager*> cars;
    for (const TrainCarManager* car : train.getComponentsInChildren<TrainCarManager>(true))
        cars.push_back(car);
    return cars;
}

void checkPlayerBody(const rd::Collider& body, std::string_view role, std::vector<std::string>& problems) {
    const rd::GameObject& object = body.gameObject();
    // The tag is read from the collider's own object, so a tag on the car or the train's root does
    // not cover a collider on a child.
    if (!object.compareTag(TrackTags::Player))
        problems.push_back(rd::format("{}: the body {} is tagged \"{}\", not \"Player\": the track's volumes "
                                      "do not see it",
                                      role, object.path(), object.tag()));
    const rd::Rigidbody* rigidbody = body.attachedRigidbody();
    // The checks below read the Rigidbody, so a body without one stops here.
    if (!rigidbody) {
        problems.push_back(rd::format(
            "{}: the body {} has no Rigidbody, so it cannot fall from a broken bridge", role, object.path()));
        return;
    }
    // This check and the gravity check are separate: a kinematic body with gravity on gets two
    // messages.
    if (rigidbody->isKinematic)
        problems.push_back(
            rd::format("{}: the Rigidbody of {} is kinematic, so it cannot fall from a broken bridge", role,
                       object.path()));
    if (rigidbody->useGravity)
        problems.push_back(
            rd::format("{}: the Rigidbody of {} has gravity on: the train would drop off the rail", role,
                       object.path()));
}

} // namespace

void TrainBodies::checkPlayerTrain(const rd::GameObject& train, std::string_view role,
                                   std::vector<std::string>& problems) {
    const auto cars = carsOf(train);
    // No return is needed: with no cars the loop below does nothing, and this stays the only
    // message.
    if (cars.empty()) problems.push_back(rd::format("{}: the train has no car (TrainCarManager)", role));
    for (const TrainCarManager* car : cars) {
        const auto bodies = bodiesOf(*car);
        if (bodies.empty())
            problems.push_back(
                rd::format("{}: the car {} has no collider, so nothing on the track can touch it", role,
                           car->gameObject().path()));
        for (const rd::Collider* body : bodies)
            checkPlayerBody(*body, role, problems);
    }
}

// Takes no role, since the train's own path tells the reader which train a message is about.
void TrainBodies::checkComputerTrain(const rd::GameObject& train, std::vector<std::string>& problems) {
    for (const TrainCarManager* car : carsOf(train)) {
        const auto bodies = bodiesOf(*car);
        if (bodies.empty())
            problems.push_back(
                rd::format("the computer-driven train {}: the car {} has no collider, so no finish "
                           "or signal sees it",
                           train.path(), car->gameObject().path()));
        for (const rd::Collider* body : bodies)
            if (!body->gameObject().compareTag(TrackTags::TrainAI))
                problems.push_back(
                    rd::format("the computer-driven train {}: the body {} is tagged \"{}\", not "
                               "\"Train AI\"",
                               train.path(), body->gameObject().path(), body->gameObject().tag()));
    }
}
