/*
 * Chooses what the game is heard on: OpenAL if it opens, otherwise the null device. Since open()
 * falls back to silent(), callers get a device either way and need no null check.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace rd {

std::unique_ptr<AudioDevice> AudioDevice::open(const std::string& deviceName) {
    std::string reason;
    if (auto device = OpenAlAudioDevice::open(deviceName, reason)) {
        Log::info(format("Sound plays on {}", device->description()));
        return device;
    }
    Log::info(format("Sound is off: {}; the game runs silent", reason));
    return silent();
}

std::unique_ptr<AudioDevice> AudioDevice::silent() {
    return std::make_unique<NullAudioDevice>();
}

} // namespace rd
