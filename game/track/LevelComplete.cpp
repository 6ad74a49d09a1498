/*
 * Decides what reaching the finish means from the stored game mode. Outside endless mode the
 * entering object's tag reports a win or a rival's win to GameManager. In endless mode the
 * followers of one entry in the throttle controller's playerTrain are given the level's first
 * spline instead.
 */
#include "game/track/LevelComplete.h"

#include "game/run/GameManager.h"
#include "game/run/GameMode.h"
#include "game/run/LevelStats.h"
#include "game/track/TrackChecks.h"
#include "game/track/TrackTags.h"
#include "game/train/SplineControllerInputRail.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"

RD_COMPONENT(LevelComplete) {
    type.check(&TrackChecks::triggerVolume)
        .check(&TrackChecks::levelController)
        .check(&TrackChecks::throttleController);
}

void LevelComplete::onTriggerEnter(rd::Collider& other) {
    // The mode is tested before any tag, which is why an untagged object also triggers the endless
    // round.
    if (isEndlessMode(storedGameMode())) {
        sendEndlessTrainRound();
        return;
    }
    // Both tests run: in racing the rival reaching the finish first loses the level.
    if (other.gameObject().compareTag(TrackTags::Player)) GameManager::instance->MissionComplete();
    if (other.gameObject().compareTag(TrackTags::TrainAI))
        GameManager::instance->MissionFailedBecause(LoseReason::RivalFirst);
}

// Endless mode has no finish: the endless train's followers are put back onto the level's
// first track, and the run goes on.
void LevelComplete::sendEndlessTrainRound() {
    constexpr auto kEndlessTrain = static_cast<std::size_t>(SplineControllerInputRail::kEndlessTrain);
    const auto& trains = SplineControllerInputRail::instance->playerTrain;
    // The index must lie below the size: were it 2, a list of two would be refused and a list of
    // three accepted.
    if (trains.size() <= kEndlessTrain) {
        rd::Log::error(
            rd::format("{}: the throttle controller's playerTrain has no entry {} for the endless train",
                       describe(), kEndlessTrain));
        return;
    }
    const auto& splines = GameManager::instance->levelStats->splines;
    // An empty list and an empty first entry both become null here and share the error below.
    rd::Spline* firstTrack = splines.empty() ? nullptr : splines.front().get();
    if (!firstTrack) {
        rd::Log::error(
            rd::format("{}: the level has no first track in splines for the endless train", describe()));
        return;
    }
    // Empty follower slots are skipped, so the rest of the train is still moved.
    for (const auto& follower : trains[kEndlessTrain].splineController)
        if (follower) follower->setSpline(firstTrack);
}
