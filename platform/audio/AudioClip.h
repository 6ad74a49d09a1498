#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rd {

// A mono sound held in memory: samples from -1 to 1 at a sample rate. Clips are made once and
// shared read-only by every channel that plays them. Scene data names them as assets: the names
// are those of the audio library (AudioLibrary.h).
class AudioClip {
public:
    static constexpr const char* kAssetKind = "AudioClip";
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 384000;

    // Null, with an error line naming the clip, when the sample rate is out of range. Samples that
    // are not finite numbers are stored as silence, and everything is clamped to [-1, 1].
    static std::shared_ptr<const AudioClip> fromFloat(std::string name, int sampleRate,
                                                      std::vector<float> samples);
    static std::shared_ptr<const AudioClip> fromInt16(std::string name, int sampleRate,
                                                      std::span<const std::int16_t> samples);
    // Reads a WAV file of any common sample format and channel count; several channels are mixed
    // down to one. Null, with an error line naming the file and the reason, when it cannot be read.
    static std::shared_ptr<const AudioClip> loadWav(const std::filesystem::path& path, std::string name);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size(); }
    double lengthSeconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    // The samples as signed 16-bit integers, for devices that take them.
    std::vector<std::int16_t> toInt16() const;

private:
    // Clips are made only through the checks of the factories above.
    struct Checked {
        explicit Checked() = default;
    };

public:
    AudioClip(Checked, std::string name, int sampleRate, std::vector<float> samples);

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

} // namespace rd
