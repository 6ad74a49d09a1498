/*
 * Turns float samples, 16-bit integers or a WAV file into a finished mono clip. Both fromInt16 and
 * loadWav end in fromFloat, so the sample-rate check and the clean-up of samples happen in that
 * one place. WAV data first goes through SDL, which changes the format and channel count but keeps
 * the file's own rate. A failed step logs an error and gives null instead of a half-made clip.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace rd {
namespace {

bool sampleRateInRange(int rate) {
    return rate >= AudioClip::kMinSampleRate && rate <= AudioClip::kMaxSampleRate;
}

// Keeps a clip within what every device can play: finite values in [-1, 1].
std::size_t sanitise(std::vector<float>& samples) {
    std::size_t replaced = 0;
    for (float& s : samples) {
        // This test has to come before the clamp: every comparison with NaN is false, so
        // std::clamp would hand NaN back unchanged. An infinity would clamp to full volume,
        // whereas here it becomes silence.
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++replaced;
        }
        s = std::clamp(s, -1.0f, 1.0f);
    }
    return replaced;
}

// Converts whatever the WAV file holds to mono 32-bit float at the file's own sample rate.
bool convertToMonoFloat(const SDL_AudioSpec& layout, const Uint8* data, Uint32 length,
                        std::vector<float>& out, std::string& reason) {
    SDL_AudioCVT cvt;
    // SDL returns a negative value on failure, 0 when the data already has the wanted layout and 1
    // when a conversion is needed. The rate is the same on both sides, so nothing is resampled.
    if (SDL_BuildAudioCVT(&cvt, layout.format, layout.channels, layout.freq, AUDIO_F32SYS, 1, layout.freq) <
        0) {
        reason = SDL_GetError();
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, not just the
    // input. 1000 bytes of 16-bit mono, for example, grow to 2000 bytes as floats.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        reason = SDL_GetError();
        return false;
    }
    // SDL sets len_cvt only when it converts, so data that was already mono float keeps its input
    // length. 1000 bytes of 16-bit stereo are 250 frames, which become 1000 bytes of float and so
    // 250 samples.
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    out.resize(bytes / sizeof(float));
    if (!out.empty()) std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
    return true;
}

} // namespace

// Public so that std::make_shared can call it, while the private Checked argument keeps outside
// code from doing so.
AudioClip::AudioClip(Checked, std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name, int sampleRate,
                                                      std::vector<float> samples) {
    if (!sampleRateInRange(sampleRate)) {
        Log::error(format("audio clip '{}': sample rate {} Hz is outside {} to {} Hz", name, sampleRate,
                          kMinSampleRate, kMaxSampleRate));
        return nullptr;
    }
    if (const std::size_t replaced = sanitise(samples); replaced > 0)
        Log::error(
            format("audio clip '{}': {} samples were not numbers and play as silence", name, replaced));
    return std::make_shared<const AudioClip>(Checked{}, std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::fromInt16(std::string name, int sampleRate,
                                                      std::span<const std::int16_t> samples) {
    std::vector<float> floats(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1, so no input leaves
    // the range.
    std::transform(samples.begin(), samples.end(), floats.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return fromFloat(std::move(name), sampleRate, std::move(floats));
}

std::shared_ptr<const AudioClip> AudioClip::loadWav(const std::filesystem::path& path, std::string name) {
    SDL_AudioSpec layout;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &layout, &data, &length)) {
        Log::error(format("{}: cannot read the sound for '{}': {}", path.string(), name, SDL_GetError()));
        return nullptr;
    }
    std::vector<float> samples;
    std::string reason;
    const bool converted = convertToMonoFloat(layout, data, length, samples, reason);
    // Freed before the result is looked at, so success and failure both release SDL's buffer; the
    // samples are already copied.
    SDL_FreeWAV(data);
    if (!converted) {
        Log::error(format("{}: cannot convert the sound for '{}': {}", path.string(), name, reason));
        return nullptr;
    }
    // fromFloat accepts an empty clip, so a WAV file without samples has to be turned away here.
    if (samples.empty()) {
        Log::error(format("{}: the sound for '{}' holds no samples", path.string(), name));
        return nullptr;
    }
    return fromFloat(std::move(name), layout.freq, std::move(samples));
}

std::vector<std::int16_t> AudioClip::toInt16() const {
    std::vector<std::int16_t> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(), [](float s) {
        // A sample of 1.0 scales to 32768, one more than 16 bits can hold, and is clamped to
        // 32767. Values that came from fromInt16 return unchanged.
        return static_cast<std::int16_t>(std::lround(std::clamp(s * 32768.0f, -32768.0f, 32767.0f)));
    });
    return out;
}

} // namespace rd
