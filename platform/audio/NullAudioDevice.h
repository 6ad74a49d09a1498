#pragma once

#include "platform/audio/AudioDevice.h"

namespace rd {

// Hears nothing: for headless runs and machines without sound. The channels keep their state
// without it, so nothing else changes.
class NullAudioDevice : public AudioDevice {
public:
    std::string description() const override;
    bool isAudible() const override;
    void hear(const AudioChannel& channel) override;
    void forget(std::uint64_t channelId) override;
};

} // namespace rd
