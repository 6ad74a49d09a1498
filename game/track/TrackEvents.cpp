/*
 * Gathers steps that end or interrupt a run: stopping the tracks, closing an endless run's
 * distance and finding a train's TrainManager. It keeps no state of its own; the distance comes
 * from the scene's counter and goes to the preference store. The reader argument serves only to
 * name the caller in error lines.
 */
#include "game/track/TrackEvents.h"

#include "game/track/TrackTags.h"
#include "game/train/TrainManager.h"
#include "game/ui/DistanceTravelled.h"
#include "platform/core/Component.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"

void TrackEvents::switchOffTracks() {
    for (rd::GameObject* track : rd::findObjectsWithTag(TrackTags::Splines))
        track->setActive(false);
}

void TrackEvents::recordEndlessDistance(const rd::Component& reader, bool logDistance) {
    DistanceTravelled* counter = DistanceTravelled::instance.get();
    if (!counter) {
        rd::Log::error(
            rd::format("{}: the scene has no DistanceTravelled counter, so the endless distance is "
                       "not recorded",
                       reader.describe()));
        return;
    }
    auto& store = rd::PreferenceStore::current();
    counter->record = false;
    store.setInt(DistanceTravelled::kRunKey, counter->DistanceShown);
    if (logDistance) rd::Log::info(rd::format("Distance Travel:{}", counter->DistanceShown));
    // Only a longer run replaces the best: with 900 stored, a run of 1200 writes 1200, while one
    // of 900 or 700 leaves it alone.
    if (store.getInt(DistanceTravelled::kBestKey) < counter->DistanceShown)
        store.setInt(DistanceTravelled::kBestKey, counter->DistanceShown);
}

TrainManager* TrackEvents::consistOf(const rd::GameObject& train, const rd::Component& reader) {
    auto* consist = train.getComponent<TrainManager>();
    if (!consist)
        rd::Log::error(rd::format("{}: the train {} has no TrainManager", reader.describe(), train.path()));
    return consist;
}
