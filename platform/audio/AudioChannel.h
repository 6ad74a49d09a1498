#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rd {

class AudioClip;

// What one sound source in the game is doing: its clip, volume, pitch, loop and mute settings,
// whether the clip plays and where, and the clips played once on top of it. The state moves on
// only through advance(), by real time times the pitch, so a run without a sound device sees the
// very same states as a player who hears them; a device only mirrors what the channel holds.
class AudioChannel {
public:
    static constexpr float kMinPitch = 1.0f / 64.0f;
    static constexpr float kMaxPitch = 8.0f;

    // A clip played once on top of the channel's own clip.
    struct OneShot {
        std::uint64_t id = 0; // unique for the life of the program, so a device can follow it
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0f;
        double position = 0.0; // seconds into the clip
    };

    explicit AudioChannel(std::string name);
    // A channel is one sound source, known to its device by its id: it is never copied.
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // The name of the object that makes this sound, used in error lines.
    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }

    // A new clip stops the one that was playing; play() starts it.
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Clamped to [0, 1]; a value that is not a number is refused with an error line.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // Speed and pitch together, clamped to [kMinPitch, kMaxPitch]; zero, negative or not-a-number
    // values are refused with an error line.
    void setPitch(float pitch);
    float pitch() const { return pitch_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    // A muted channel plays on unheard, its clips still moving, so that unmuting resumes them
    // where they would be.
    void setMute(bool mute) { mute_ = mute; }
    bool mute() const { return mute_; }
    // The loudness a device should give the channel's own clip now: 0 while muted.
    float heardVolume() const { return mute_ ? 0.0f : volume_; }

    // Starts the clip from its beginning, also when it was already playing.
    void play();
    // Silences the channel: its own clip and every clip played once on it.
    void stop();
    // Plays a clip once, on top of whatever plays; several may overlap. The channel's volume,
    // pitch and mute apply, the volume scaled by volumeScale (clamped to [0, 1]).
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // Whether the channel's own clip plays (clips played once do not count).
    bool isPlaying() const { return playing_; }
    // Whether anything plays on the channel, its own clip or a clip played once.
    bool isSounding() const { return playing_ || !oneShots_.empty(); }
    // Seconds into the channel's own clip.
    double position() const { return position_; }
    // Raised by every play(): a device restarts its source when it sees a new count.
    std::uint64_t playCount() const { return playCount_; }
    // Raised by every stop() and by a new clip: a device cuts off what it still plays then, while
    // a clip that merely reached its end may finish on the device by itself.
    std::uint64_t stopCount() const { return stopCount_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    // Moves everything on by realSeconds times the pitch; clips that reach their end stop unless
    // the channel loops. Negative or not-a-number times are refused with an error line.
    void advance(double realSeconds);

private:
    void advanceOwnClip(double clipSeconds);
    void advanceOneShots(double clipSeconds);

    std::string name_;
    std::uint64_t id_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    double position_ = 0.0;
    std::uint64_t playCount_ = 0;
    std::uint64_t stopCount_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace rd
