#include "platform/audio/NullAudioDevice.h"

namespace rd {

std::string NullAudioDevice::description() const {
    return "no sound device (silent)";
}

bool NullAudioDevice::isAudible() const {
    return false;
}

// The channels carry the whole playing state, so there is nothing to mirror.
void NullAudioDevice::hear(const AudioChannel&) {}

void NullAudioDevice::forget(std::uint64_t) {}

} // namespace rd
