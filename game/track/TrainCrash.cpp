/*
 * Turns the player's collision with an obstacle into a lost run. At start it picks the train for
 * the stored mode and takes over that train's explosion object, ready for the impact. The
 * collision produces the immediate effects, notes the lose reason and schedules MissionFailCall,
 * which reports the loss to the GameManager. The mode is read from the store at each step rather
 * than kept.
 */
#include "game/track/TrainCrash.h"

#include "game/run/GameManager.h"
#include "game/run/GameMode.h"
#include "game/run/StoredIndex.h"
#include "game/track/TrackChecks.h"
#include "game/track/TrackEvents.h"
#include "game/track/TrackTags.h"
#include "game/train/TrainManager.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/ServicesSystem.h"

RD_COMPONENT(TrainCrash) {
    type.field("train", &TrainCrash::train)
        .field("Explosion", &TrainCrash::Explosion)
        .field("reason", &TrainCrash::reason)
        .operation("MissionFailCall", &TrainCrash::MissionFailCall)
        .check(&TrackChecks::solidObstacle)
        .check(&TrackChecks::levelController);
}

void TrainCrash::start() {
    // This replaces whatever the scene put in train, while Explosion keeps its scene value if no
    // train or no TrainManager is found.
    train = trainOfThisRun();
    if (!train) return;
    if (TrainManager* consist = TrackEvents::consistOf(*train, *this)) Explosion = consist->ExplosionParticle;
}

// The train that this run drives: a selectable one in career and racing, the endless train in
// endless mode.
rd::GameObject* TrainCrash::trainOfThisRun() const {
    const GameManager& run = *GameManager::instance;
    if (isEndlessMode(storedGameMode())) {
        if (!run.FreeModeTrain)
            rd::Log::error(rd::format("{}: the level controller has no FreeModeTrain to crash", describe()));
        return run.FreeModeTrain.get();
    }
    if (run.PlayerTrains.empty()) {
        rd::Log::error(rd::format("{}: the level controller has no PlayerTrains to crash", describe()));
        return nullptr;
    }
    const int stored = rd::PreferenceStore::current().getInt("currentPlayer");
    // The stored number need not fit this level's list, so it goes through StoredIndex::within
    // before it serves as a subscript. The empty list has already returned above, since no index
    // could be valid for it.
    const int index =
        StoredIndex::within(stored, run.PlayerTrains.size(), "currentPlayer", *this, "PlayerTrains");
    rd::GameObject* chosen = run.PlayerTrains[static_cast<std::size_t>(index)].get();
    if (!chosen) rd::Log::error(rd::format("{}: PlayerTrains entry {} names no train", describe(), index));
    return chosen;
}

void TrainCrash::onCollisionEnter(const rd::Collision& collision) {
    // Bodies not tagged Player are ignored, so a computer-driven train that touches the obstacle
    // does not end the run.
    if (!collision.gameObject || !collision.gameObject->compareTag(TrackTags::Player)) return;
    TrackEvents::switchOffTracks();
    if (Explosion)
        Explosion->setActive(true);
    else
        rd::Log::error(rd::format("{}: the crashed train has no explosion to show", describe()));
    rd::ServicesSystem::device().vibrate();
    GameManager::instance->noteLoseReason(reason);
    invoke("MissionFailCall", isEndlessMode(storedGameMode()) ? 1.0 : 3.0);
}

void TrainCrash::MissionFailCall() {
    // The distance is stored before the loss is reported, so it is already in place for whatever
    // MissionFailed sets off.
    if (isEndlessMode(storedGameMode())) TrackEvents::recordEndlessDistance(*this, true);
    GameManager::instance->MissionFailed();
}
