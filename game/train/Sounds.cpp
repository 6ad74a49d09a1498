/*
 * Copies the stored volume setting to the object's AudioSource in every update, so a changed
 * setting is heard without any notification. The flags choose which setting applies; with neither
 * set, the source keeps its own volume.
 */
#include "game/train/Sounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

RD_COMPONENT(Sounds) {
    type.field("is_sound", &Sounds::is_sound)
        .field("is_music", &Sounds::is_music)
        .check([](const Sounds& sounds, std::vector<std::string>& problems) {
            if (!sounds.getComponent<rd::AudioSource>())
                problems.push_back("its object has no AudioSource to set");
            if (!sounds.is_sound && !sounds.is_music)
                problems.push_back(
                    "neither is_sound nor is_music is set: the volume settings do not reach it");
        });
}

void Sounds::update() {
    auto* source = getComponent<rd::AudioSource>();
    if (!source) return;
    auto& prefs = rd::PreferenceStore::current();
    // Music is tested first, so a source with both flags follows the music volume.
    if (is_music) {
        // The cap only ever lowers: in GamePlay a stored 0.8 plays at 0.2, while 0.1 stays 0.1.
        const float music = prefs.getFloat("MusicVolume");
        // In a level the music stays in the background.
        source->volume =
            rd::SceneManager::current().activeSceneName() == "GamePlay" ? std::min(music, 0.2f) : music;
    } else if (is_sound) {
        source->volume = prefs.getFloat("SoundVolume");
    }
}
