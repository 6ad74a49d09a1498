/*
 * Keeps the playing state of one sound source without touching a device. Setters and play calls
 * change the state at once, while positions move only in advance(), which scales real time by the
 * pitch for the channel's own clip and its one-shots alike. The play and stop counts only rise, so
 * an observer can notice a restart that leaves the other fields looking the same.
 */
#include "platform/audio/AudioChannel.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace rd {
namespace {

std::uint64_t nextId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

AudioChannel::AudioChannel(std::string name) : name_(std::move(name)), id_(nextId()) {}

void AudioChannel::setClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again changes nothing, so it keeps playing from where it is.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    ++stopCount_;
    playing_ = false;
    position_ = 0.0;
}

void AudioChannel::setVolume(float volume) {
    if (std::isnan(volume)) {
        Log::error(format("audio channel '{}': volume is not a number; it stays {}", name_, volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioChannel::setPitch(float pitch) {
    // Written as a negated comparison so that not-a-number is refused too. A tiny pitch such as
    // 0.001 passes and is raised to 1/64.
    if (!(pitch > 0.0f)) {
        Log::error(
            format("audio channel '{}': pitch {} is not above zero; it stays {}", name_, pitch, pitch_));
        return;
    }
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioChannel::play() {
    if (!clip_) {
        Log::error(format("audio channel '{}': play without a clip", name_));
        return;
    }
    ++playCount_;
    position_ = 0.0;
    // An empty clip never counts as playing, which keeps a zero length out of the fmod in
    // advanceOwnClip().
    playing_ = clip_->frameCount() > 0;
}

void AudioChannel::stop() {
    ++stopCount_;
    playing_ = false;
    position_ = 0.0;
    oneShots_.clear();
}

void AudioChannel::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::error(format("audio channel '{}': a clip to play once is missing", name_));
        return;
    }
    if (clip->frameCount() == 0) return;
    const float scale = std::isnan(volumeScale) ? 1.0f : std::clamp(volumeScale, 0.0f, 1.0f);
    oneShots_.push_back({nextId(), std::move(clip), scale, 0.0});
}

void AudioChannel::advance(double realSeconds) {
    if (!(realSeconds >= 0.0) || std::isinf(realSeconds)) {
        Log::error(format("audio channel '{}': cannot advance by {} s", name_, realSeconds));
        return;
    }
    const double clipSeconds = realSeconds * pitch_;
    advanceOwnClip(clipSeconds);
    advanceOneShots(clipSeconds);
}

void AudioChannel::advanceOwnClip(double clipSeconds) {
    if (!playing_) return;
    const double length = clip_->lengthSeconds();
    position_ += clipSeconds;
    if (position_ < length) return;
    if (loop_) {
        // The overshoot carries into the next round: a 2 s clip at 1.9 s moved on by 0.3 s lands
        // at 0.2 s.
        position_ = std::fmod(position_, length);
    } else {
        playing_ = false;
        position_ = 0.0;
    }
}

void AudioChannel::advanceOneShots(double clipSeconds) {
    for (OneShot& shot : oneShots_)
        shot.position += clipSeconds;
    // One-shots ignore the loop setting and are dropped once they reach their end.
    std::erase_if(oneShots_, [](const OneShot& shot) { return shot.position >= shot.clip->lengthSeconds(); });
}

} // namespace rd
