#pragma once

#include "platform/audio/AudioDevice.h"

#include <memory>
#include <string>

namespace rd {

// Plays the channels through OpenAL Soft: one source per channel for its own clip and one more
// for every clip played once, all heard head-on (no position in space). Muting is a gain of 0,
// so a muted source keeps its place in the clip.
class OpenAlAudioDevice : public AudioDevice {
public:
    // Null, with the reason, when the device or its context cannot be made.
    static std::unique_ptr<OpenAlAudioDevice> open(const std::string& deviceName, std::string& reason);
    ~OpenAlAudioDevice() override;

    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    std::string description() const override;
    bool isAudible() const override { return true; }
    void hear(const AudioChannel& channel) override;
    void forget(std::uint64_t channelId) override;

    // Sources in use, the channels' own and their clips played once.
    std::size_t sourcesInUse() const;

private:
    struct Impl;
    explicit OpenAlAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace rd
