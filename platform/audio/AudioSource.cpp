/*
 * Connects the public fields of a source to the channel that does the playing. Playing and
 * querying both push the fields into the channel first, so callers see the effect of a field they
 * have just written without waiting for the end of the frame. A list of all sources, kept by
 * constructor and destructor, lets the audio system do the same for every source once per frame.
 * The channel is made on first need, and after onDestroy no new one is made.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioEngineSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace rd {
namespace {

// Every source that exists, kept by the sources themselves from construction to destruction.
std::vector<Ref<AudioSource>>& sources() {
    static std::vector<Ref<AudioSource>> list;
    return list;
}

bool sameSetting(float a, float b) {
    // NaN never equals itself, so without the second test a NaN volume would look changed on every
    // call and be handed to the channel each time.
    return a == b || (std::isnan(a) && std::isnan(b));
}

std::shared_ptr<AudioChannel> makeChannel(const std::string& name) {
    if (AudioEngineSystem* audio = AudioEngineSystem::current()) return audio->audio().createChannel(name);
    // Without an engine nothing moves the audio clock: the source keeps its state but is silent.
    Log::error(format("{}: no audio system runs, so this source stays silent", name));
    return std::make_shared<AudioChannel>(name);
}

void checkSettings(const AudioSource& source, std::vector<std::string>& problems) {
    if (source.playOnAwake && !source.clip)
        problems.push_back("playOnAwake is set but there is no clip to play");
    // Written as a negated range so that NaN, which fails both comparisons, is reported too. The
    // ends 0 and 1 pass.
    if (!(source.volume >= 0.0f && source.volume <= 1.0f))
        problems.push_back(format("volume {} is outside 0 to 1", source.volume));
    // Here 0 itself is reported, while kMaxPitch is still accepted.
    if (!(source.pitch > 0.0f && source.pitch <= AudioChannel::kMaxPitch))
        problems.push_back(
            format("pitch {} is not above 0 and at most {}", source.pitch, AudioChannel::kMaxPitch));
}

} // namespace

RD_COMPONENT(AudioSource) {
    type.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .operation("Play", &AudioSource::Play)
        .operation("Stop", &AudioSource::Stop)
        .operation("PlayOneShot", &AudioSource::PlayOneShot)
        .check(checkSettings);
}

AudioSource::AudioSource() {
    sources().emplace_back(this);
}

AudioSource::~AudioSource() {
    std::erase_if(sources(), [this](const Ref<AudioSource>& s) { return s.id() == id(); });
}

std::vector<AudioSource*> AudioSource::all() {
    std::vector<AudioSource*> found;
    found.reserve(sources().size());
    // A Ref that no longer resolves is skipped. The result is a snapshot of plain pointers, so it
    // must not be kept beyond the life of the sources.
    for (const auto& source : sources())
        if (AudioSource* s = source.get()) found.push_back(s);
    return found;
}

void AudioSource::applyFieldsOfAll() {
    for (AudioSource* source : all())
        source->applyFields();
}

void AudioSource::awake() {
    ensureChannel();
}

void AudioSource::ensureChannel() {
    // Safe to repeat: an existing channel is kept, and the destroyed_ test stops a late call from
    // giving a dead source a new one.
    if (channel_ || destroyed_) return;
    channel_ = makeChannel(describe());
    applyFields();
}

void AudioSource::onEnable() {
    // Play() makes the channel itself if needed, so this does not depend on awake() having run.
    if (playOnAwake && clip) Play();
}

void AudioSource::onDisable() {
    if (channel_) channel_->stop();
}

void AudioSource::onDestroy() {
    destroyed_ = true;
    channel_.reset(); // the audio system lets the device go of it on its next advance
}

// The checks run from final to temporary: a destroyed source is refused without a word, a
// switched-off one with a log line. Only then is a channel made and given the current fields, so
// the caller plays with up-to-date settings.
AudioChannel* AudioSource::channelToPlayOn(const char* operation) {
    if (destroyed_) return nullptr;
    if (!isActiveAndEnabled()) {
        Log::info(format("{}: {} is ignored while the source is switched off", describe(), operation));
        return nullptr;
    }
    ensureChannel(); // a sibling may play it before its own awake has run
    applyFields();
    return channel_.get();
}

void AudioSource::Play() {
    AudioChannel* channel = channelToPlayOn("Play");
    if (!channel) return;
    // Checked after the fields were applied, so the channel has already taken up the missing clip
    // when the error is logged.
    if (!clip) {
        Log::error(format("{}: Play has no clip to play", describe()));
        return;
    }
    channel->play();
}

void AudioSource::Stop() {
    // Needs neither an active source nor fresh fields, so it also works while the source is
    // switched off.
    if (channel_) channel_->stop();
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& oneShot) {
    AudioChannel* channel = channelToPlayOn("PlayOneShot");
    if (!channel) return;
    if (!oneShot) {
        Log::error(format("{}: PlayOneShot has no clip to play", describe()));
        return;
    }
    channel->playOneShot(oneShot.shared());
}

bool AudioSource::isPlaying() const {
    if (!channel_) return false;
    applyFields(); // a new clip stops the old one at once
    return channel_->isPlaying();
}

bool AudioSource::isSounding() const {
    if (!channel_) return false;
    applyFields();
    return channel_->isSounding();
}

// Applying the fields first means that a clip swapped just before the call is the one whose
// position is returned.
double AudioSource::time() const {
    if (!channel_) return 0.0;
    applyFields();
    return channel_->position();
}

const AudioChannel* AudioSource::channel() const {
    applyFields();
    return channel_.get();
}

// Const because the queries call it; it changes only the channel and the mutable record of applied
// values.
void AudioSource::applyFields() const {
    if (!channel_) return;
    // Passed on at every call, usually with the same clip, so setClip must leave playback alone
    // when the clip has not changed.
    channel_->setClip(clip.shared());
    // With volume 0.5 the first call differs from the recorded 1.0 and is passed on; later calls
    // find 0.5 recorded and skip it. The value is recorded even if the channel refuses it.
    if (!sameSetting(volume, appliedVolume_)) {
        channel_->setVolume(volume);
        appliedVolume_ = volume;
    }
    if (!sameSetting(pitch, appliedPitch_)) {
        channel_->setPitch(pitch);
        appliedPitch_ = pitch;
    }
    channel_->setLoop(loop);
    channel_->setMute(mute);
}

} // namespace rd
