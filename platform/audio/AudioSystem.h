#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rd {

class AudioChannel;
class AudioDevice;

// The game's sound: one device and the channels of every sound source. Whoever makes a sound
// owns its channel; when the last owner lets go, the channel's sounds stop on the next advance.
class AudioSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem();

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // name: the object that makes the sound, for error lines.
    std::shared_ptr<AudioChannel> createChannel(std::string name);
    // Once per frame with the real time since the last call: first the device is brought to what
    // the channels hold now (sounds started since the last call start from their beginning), then
    // every channel moves on by realSeconds.
    void advance(double realSeconds);

    std::size_t channelCount() const;
    AudioDevice& device() { return *device_; }

private:
    struct Entry {
        std::uint64_t id;
        std::weak_ptr<AudioChannel> channel;
    };
    void forgetReleasedChannels();

    std::unique_ptr<AudioDevice> device_;
    std::vector<Entry> channels_;
};

} // namespace rd
