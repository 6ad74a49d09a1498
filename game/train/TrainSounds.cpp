/*
 * Sets the volume of its own object's AudioSource anew on each update from two stored preferences,
 * so a volume set elsewhere does not last.
 */
#include "game/train/TrainSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"

RD_COMPONENT(TrainSounds) {
    type.check([](const TrainSounds& sounds, std::vector<std::string>& problems) {
        if (!sounds.getComponent<rd::AudioSource>())
            problems.push_back("its object has no AudioSource to set");
    });
}

void TrainSounds::update() {
    auto* source = getComponent<rd::AudioSource>();
    if (!source) return;
    auto& prefs = rd::PreferenceStore::current();
    // Only an exact 0 mutes; other values of SoundVolume do not scale the result.
    if (prefs.getFloat("SoundVolume") == 0)
        source->volume = 0;
    else
        source->volume = prefs.getInt("currentPlayer") == 3 ? 0.2f : 0.5f;
}
