/*
 * Plays the AudioSource on the volume's own object when an object tagged Player enters, and logs
 * an error if there is none.
 */
#include "game/track/PlaySound.h"

#include "game/track/TrackChecks.h"
#include "game/track/TrackTags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

RD_COMPONENT(PlaySound) {
    type.check(&TrackChecks::triggerVolume)
        .check([](const PlaySound& volume, std::vector<std::string>& problems) {
            if (!volume.getComponent<rd::AudioSource>())
                problems.push_back("its object has no AudioSource to play");
        });
}

void PlaySound::onTriggerEnter(rd::Collider& other) {
    if (!other.gameObject().compareTag(TrackTags::Player)) return;
    auto* sound = getComponent<rd::AudioSource>();
    if (!sound) {
        rd::Log::error(rd::format("{}: its object has no AudioSource to play", describe()));
        return;
    }
    // A sound still playing is left to run on, so several Player colliders entering in a row do
    // not restart it.
    if (!sound->isPlaying()) sound->Play();
}
