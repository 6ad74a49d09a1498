/*
 * Keeps the device in step with channels that others own. Only weak references are held here, so
 * dropping the last outside owner is enough to end a channel, and the next advance tells the
 * device.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioDevice.h"

#include <algorithm>

namespace rd {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : AudioDevice::silent()) {}

AudioSystem::~AudioSystem() {
    for (const Entry& entry : channels_)
        device_->forget(entry.id);
}

std::shared_ptr<AudioChannel> AudioSystem::createChannel(std::string name) {
    auto channel = std::make_shared<AudioChannel>(std::move(name));
    channels_.push_back({channel->id(), channel});
    return channel;
}

void AudioSystem::advance(double realSeconds) {
    forgetReleasedChannels();
    // Hearing comes before moving on; otherwise a sound started this frame would begin one frame
    // late into its clip, 16 ms at 0.016 seconds.
    for (const Entry& entry : channels_)
        if (auto channel = entry.channel.lock()) device_->hear(*channel);
    for (const Entry& entry : channels_)
        if (auto channel = entry.channel.lock()) channel->advance(realSeconds);
}

std::size_t AudioSystem::channelCount() const {
    return static_cast<std::size_t>(std::count_if(channels_.begin(), channels_.end(),
                                                  [](const Entry& e) { return !e.channel.expired(); }));
}

void AudioSystem::forgetReleasedChannels() {
    std::erase_if(channels_, [this](const Entry& entry) {
        if (!entry.channel.expired()) return false;
        // The channel object is already gone, which is why the entry stores its id separately.
        device_->forget(entry.id);
        return true;
    });
}

} // namespace rd
