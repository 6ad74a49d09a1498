#include "game/train/TrainSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"

RD_COMPONENT(TrainSounds) {}

void TrainSounds::update() {
    auto* source = getComponent<rd::AudioSource>();
    if (!source) return;
    auto& prefs = rd::PreferenceStore::current();
    if (prefs.getFloat("SoundVolume") == 0)
        source->volume = 0;
    else
        source->volume = prefs.getInt("currentPlayer") == 3 ? 0.2f : 0.5f;
}
