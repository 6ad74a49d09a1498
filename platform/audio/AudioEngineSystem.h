#pragma once

#include "platform/audio/AudioSystem.h"
#include "platform/engine/EngineSystem.h"

#include <memory>

namespace rd {

class AudioDevice;

// The engine's sound: the system's sound output in a windowed run, the silent device in a
// headless one (the channels go through the very same states either way). At the end of every
// frame the audio sources hand their fields to their channels and every channel moves on by the
// frame's real time, so sounds end on time also while game time is frozen.
class AudioEngineSystem : public EngineSystem {
public:
    explicit AudioEngineSystem(std::unique_ptr<AudioDevice> device);
    ~AudioEngineSystem() override;

    // The running engine's audio; null when no engine runs.
    static AudioEngineSystem* current();

    AudioSystem& audio() { return audio_; }
    void endOfFrame() override;

private:
    AudioSystem audio_;
};

} // namespace rd
