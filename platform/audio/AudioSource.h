#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace rd {

class AudioChannel;

// A sound source on a scene object: its clip, how loud and how fast it plays, whether it loops
// or is muted, and clips played once on top of it. The fields may be read and written at any
// time; the source's channel takes them up before every operation and at the end of every
// frame, when the audio clock moves on by the frame's real time (so sounds also end while game
// time is frozen).
//
// The source owns one channel from its first awake until it is destroyed. A source switched off
// (its object or itself) falls silent; switched on again, it plays its clip from the start when
// playOnAwake is set, as on its first awake. A source added in code awakes before its fields are
// set, so playOnAwake only counts from the next time it is switched on.
class AudioSource : public Component {
public:
    Asset<AudioClip> clip;
    float volume = 1.0f; // 0 to 1; values outside are heard clamped
    float pitch = 1.0f;  // speed and pitch together; only values above 0 are taken
    bool loop = false;   // the clip starts over at its end
    bool mute = false;   // plays on unheard, so unmuting resumes where it would be
    bool playOnAwake = false;

    AudioSource();
    ~AudioSource() override;

    // Plays the clip from its start, also when it was already playing.
    void Play();
    // Silences the source: its clip and every clip played once on it.
    void Stop();
    // Plays a clip once on top of whatever plays; several may overlap. Stop() ends them.
    void PlayOneShot(const Asset<AudioClip>& oneShot);

    // Whether the source's own clip plays (clips played once do not count).
    bool isPlaying() const;
    // Whether anything plays on the source, its clip or a clip played once.
    bool isSounding() const;
    // Seconds into the source's own clip.
    double time() const;
    // What the source's channel holds; null before the first awake and after destruction.
    const AudioChannel* channel() const;

    // Every audio source that exists, on objects switched on or off and in every scene, in the
    // order they were made (the pause panel mutes them all).
    static std::vector<AudioSource*> all();
    // The audio system's side: every source's channel takes up its fields, before the clock
    // moves on.
    static void applyFieldsOfAll();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void ensureChannel();
    // The channel to play on, made when first needed; null, with a line saying why, when the
    // source cannot play now.
    AudioChannel* channelToPlayOn(const char* operation);
    void applyFields() const;

    std::shared_ptr<AudioChannel> channel_;
    bool destroyed_ = false;
    // The volume and pitch last handed to the channel, so that a refused value (not a number,
    // zero pitch) is reported once and not on every frame.
    mutable float appliedVolume_ = 1.0f;
    mutable float appliedPitch_ = 1.0f;
};

} // namespace rd
