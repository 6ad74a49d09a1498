/*
 * Mirrors the state of each audio channel onto OpenAL sources. hear() compares a channel's play
 * and stop counts with those it saw last, then brings the channel's own source and its one-shot
 * sources into line, uploading clips to buffers on first use. Sources go round in a circle:
 * takeSource() hands out a spare or makes a new one, and giveBack() returns it stopped and without
 * a buffer. Failures are logged once per distinct message, and the sound concerned is skipped. The
 * public methods that play or release sounds make this device's context current first, since
 * OpenAL calls act on the current context.
 */
#include "platform/audio/OpenAlAudioDevice.h"

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <set>
#include <unordered_map>
#include <vector>

namespace rd {
namespace {

// The device's side of one channel.
struct ChannelSources {
    // Zero means no source has been taken yet; OpenAL never gives a real source that name.
    ALuint own = 0;
    // The channel's counters as they stood at the last hear(). A difference from the channel's
    // present value is how a new play or stop is noticed.
    std::uint64_t playCount = 0;
    std::uint64_t stopCount = 0;
    std::unordered_map<std::uint64_t, ALuint> oneShots; // by one-shot id
    // Clips played once that ended on the channel but may still sound their last moments.
    std::vector<ALuint> finishing;
};

struct UploadedClip {
    std::shared_ptr<const AudioClip> clip; // keeps the clip, and so its address, alive
    ALuint buffer = 0;
};

// alGetString() returns null for a code it does not know, so a fixed text stands in.
const char* alErrorText(ALenum error) {
    const ALchar* text = alGetString(error);
    return text ? text : "unknown OpenAL error";
}

} // namespace

// Owns the device, its context and every buffer and source made in it. The methods expect the
// context to be current already.
struct OpenAlAudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Keyed by the clip's address. Since each entry shares ownership of its clip, that address
    // cannot be reused by another clip while the entry exists.
    std::unordered_map<const AudioClip*, UploadedClip> clips;
    std::unordered_map<std::uint64_t, ChannelSources> channels;
    // Stopped sources with no buffer attached, ready for any channel. Their gain, pitch and
    // looping are left from the last use, so the next user sets them again.
    std::vector<ALuint> spareSources;
    std::set<std::string> reported; // each failure is logged once, not every frame

    // The order matters: the channels' sources are first moved to the spare list, which detaches
    // their buffers, then the sources are deleted, then the buffers, since OpenAL refuses to
    // delete a buffer still attached to a source. The context goes before its device. This also
    // runs when open() gives up halfway, so either pointer may still be null.
    ~Impl() {
        makeCurrent();
        for (auto& [id, sources] : channels)
            releaseAll(sources);
        for (ALuint source : spareSources)
            alDeleteSources(1, &source);
        for (auto& [key, uploaded] : clips)
            alDeleteBuffers(1, &uploaded.buffer);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        // Closing finishes the output: a wave-file device writes its header sizes here.
        if (device) alcCloseDevice(device);
    }

    // Several devices may be open at once (tests do it), so each call says whose context it uses.
    void makeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // The insertion succeeds only for a line not seen before, so the set itself decides whether to
    // log.
    void reportOnce(const std::string& line) {
        if (reported.insert(line).second) Log::error(line);
    }

    // Reads and clears OpenAL's error flag, which keeps the first error since it was last read.
    // Callers that need to blame the right call clear it beforehand.
    bool succeeded(const AudioChannel& channel, const char* what) {
        const ALenum error = alGetError();
        if (error == AL_NO_ERROR) return true;
        reportOnce(
            format("audio channel '{}': OpenAL cannot {}: {}", channel.name(), what, alErrorText(error)));
        return false;
    }

    // Returns the clip's buffer, uploading it on first use, or 0 on failure. A failed clip is not
    // remembered, so a later request tries the upload again.
    ALuint bufferFor(const AudioChannel& channel, const std::shared_ptr<const AudioClip>& clip) {
        if (auto found = clips.find(clip.get()); found != clips.end()) return found->second.buffer;
        // Drops any error left by earlier calls, so that the check below speaks only of
        // alGenBuffers().
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (!succeeded(channel, "make a sound buffer")) return 0;
        const std::vector<std::int16_t> pcm = clip->toInt16();
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
        if (!succeeded(channel, format("load the clip '{}'", clip->name()).c_str())) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        clips.emplace(clip.get(), UploadedClip{clip, buffer});
        return buffer;
    }

    // Prefers a spare source to making a new one, as OpenAL implementations limit how many can
    // exist. Returns 0 when none can be made.
    ALuint takeSource(const AudioChannel& channel) {
        if (!spareSources.empty()) {
            const ALuint source = spareSources.back();
            spareSources.pop_back();
            return source;
        }
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (!succeeded(channel, "make another sound source")) return 0;
        // Every sound is heard head-on at full level: the game places no sound in space.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        return source;
    }

    // Accepts 0, so that callers need not check whether a source was ever taken. Detaching the
    // buffer leaves the spare with no hold on a clip.
    void giveBack(ALuint source) {
        if (source == 0) return;
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        spareSources.push_back(source);
    }

    // Empties all three places a source can be held, so none is given back twice if the record is
    // used again.
    void releaseAll(ChannelSources& sources) {
        giveBack(sources.own);
        sources.own = 0;
        for (auto& [id, source] : sources.oneShots)
            giveBack(source);
        sources.oneShots.clear();
        for (ALuint source : sources.finishing)
            giveBack(source);
        sources.finishing.clear();
    }

    static bool sourcePlays(ALuint source) {
        // Starts as stopped, so a query that fails and writes nothing counts as not playing.
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    // Puts the clip on the source and plays it from the given position in seconds. The source is
    // stopped first because OpenAL rejects a change of buffer while it plays. If the clip has no
    // buffer, the source is left as it was.
    void start(const AudioChannel& channel, ALuint source, const std::shared_ptr<const AudioClip>& clip,
               double position) {
        const ALuint buffer = bufferFor(channel, clip);
        if (buffer == 0) return;
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        // Set between stopping and playing, the offset applies to the coming play; without it the
        // clip begins at its start.
        if (position > 0.0) alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(position));
        alSourcePlay(source);
        succeeded(channel, format("play the clip '{}'", clip->name()).c_str());
    }

    // Brings the channel's own source into line. When the channel is no longer playing, the source
    // is stopped only if a stop was asked for; a clip that simply reached its end on the channel
    // may run out on the device, so its last moments are not clipped.
    void hearOwnClip(const AudioChannel& channel, ChannelSources& sources, bool cutOff) {
        if (!channel.isPlaying()) {
            if (cutOff && sources.own != 0) alSourceStop(sources.own);
            return;
        }
        if (sources.own == 0) sources.own = takeSource(channel);
        if (sources.own == 0) return;
        // Volume, pitch and looping are set on every call, so changes on the channel reach a clip
        // already playing.
        alSourcef(sources.own, AL_GAIN, channel.heardVolume());
        alSourcef(sources.own, AL_PITCH, channel.pitch());
        alSourcei(sources.own, AL_LOOPING, channel.loop() ? AL_TRUE : AL_FALSE);
        // A new play() restarts the source; so does a loop switched on after the device ran out.
        const bool restarted = sources.playCount != channel.playCount();
        if (restarted || (channel.loop() && !sourcePlays(sources.own)))
            start(channel, sources.own, channel.clip(), channel.position());
        // Recorded even if the start failed, so a clip that does not loop is tried once per play
        // and not on every call.
        sources.playCount = channel.playCount();
    }

    // Matches one-shots by id. With sources held for 1 and 2 and the channel listing 2 and 3,
    // source 2 moves to the new map, 3 gets a fresh source, and 1 is left behind to be cut off or
    // allowed to finish.
    void hearOneShots(const AudioChannel& channel, ChannelSources& sources, bool cutOff) {
        std::unordered_map<std::uint64_t, ALuint> still;
        for (const AudioChannel::OneShot& shot : channel.oneShots()) {
            ALuint source = 0;
            if (auto found = sources.oneShots.find(shot.id); found != sources.oneShots.end()) {
                source = found->second;
                sources.oneShots.erase(found);
            } else {
                source = takeSource(channel);
                // Nothing is recorded for this shot, so the next call tries again if the channel
                // still lists it.
                if (source == 0) continue;
                // A spare source may last have played a looping clip.
                alSourcei(source, AL_LOOPING, AL_FALSE);
                start(channel, source, shot.clip, shot.position);
            }
            alSourcef(source, AL_GAIN, channel.heardVolume() * shot.volumeScale);
            alSourcef(source, AL_PITCH, channel.pitch());
            still.emplace(shot.id, source);
        }
        // What is left over was stopped on the channel, or reached its end there.
        for (auto& [id, source] : sources.oneShots) {
            if (cutOff)
                giveBack(source);
            else
                sources.finishing.push_back(source);
        }
        sources.oneShots = std::move(still);
        recycleFinished(sources);
    }

    // Takes back the sources whose clips have run out. It runs on each hear(), so a finished
    // source waits until the channel is next heard.
    void recycleFinished(ChannelSources& sources) {
        std::erase_if(sources.finishing, [this](ALuint source) {
            if (sourcePlays(source)) return false;
            giveBack(source);
            return true;
        });
    }
};

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
OpenAlAudioDevice::~OpenAlAudioDevice() = default;

// An empty name asks for the system's default device. On an early return, Impl's destructor closes
// whatever was already opened.
std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::open(const std::string& deviceName,
                                                           std::string& reason) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!impl->device) {
        reason = deviceName.empty() ? "OpenAL found no sound device to open"
                                    : format("OpenAL cannot open the sound device '{}'", deviceName);
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context) {
        reason =
            format("OpenAL cannot start playback on '{}'", alcGetString(impl->device, ALC_DEVICE_SPECIFIER));
        return nullptr;
    }
    impl->makeCurrent();
    // The constructor is private, so make_unique() cannot call it.
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

std::string OpenAlAudioDevice::description() const {
    const ALCchar* name = alcGetString(impl_->device, ALC_DEVICE_SPECIFIER);
    return format("the sound device '{}' (OpenAL)", name ? name : "unnamed");
}

void OpenAlAudioDevice::hear(const AudioChannel& channel) {
    impl_->makeCurrent();
    // Creates an empty record, with both counts at 0, the first time a channel is heard.
    ChannelSources& sources = impl_->channels[channel.id()];
    // Worked out once, before the stored count is overwritten, because both the own clip and the
    // one-shots need the answer.
    const bool cutOff = sources.stopCount != channel.stopCount();
    sources.stopCount = channel.stopCount();
    impl_->hearOwnClip(channel, sources, cutOff);
    impl_->hearOneShots(channel, sources, cutOff);
}

// The sources go to the spare list for other channels to use; an id that was never heard is
// ignored.
void OpenAlAudioDevice::forget(std::uint64_t channelId) {
    auto found = impl_->channels.find(channelId);
    if (found == impl_->channels.end()) return;
    impl_->makeCurrent();
    impl_->releaseAll(found->second);
    impl_->channels.erase(found);
}

// Counts sources still finishing their last moments, but not the spares.
std::size_t OpenAlAudioDevice::sourcesInUse() const {
    std::size_t count = 0;
    for (const auto& [id, sources] : impl_->channels)
        count += (sources.own != 0 ? 1 : 0) + sources.oneShots.size() + sources.finishing.size();
    return count;
}

} // namespace rd
