#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rd {

class AudioChannel;

// Where the channels are heard. The channels hold the playing state; a device only mirrors it,
// so the game behaves the same with a sound card, a device that plays to nowhere, or none.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // What plays the sound, for the log: the device's name, or that the game runs silent.
    virtual std::string description() const = 0;
    virtual bool isAudible() const = 0;
    // Makes the device play what the channel holds now: a new play() starts from the channel's
    // position, settings follow, and clips that stopped on the channel stop on the device.
    virtual void hear(const AudioChannel& channel) = 0;
    // The channel is gone: whatever the device still plays for it stops.
    virtual void forget(std::uint64_t channelId) = 0;

    // The system's sound output through OpenAL; an empty name asks for the default device. When
    // no device can be opened (a machine without a sound server) the game runs silent on the
    // null device, and one plain log line says so.
    static std::unique_ptr<AudioDevice> open(const std::string& deviceName = {});
    // The null device, for headless runs.
    static std::unique_ptr<AudioDevice> silent();
};

} // namespace rd
