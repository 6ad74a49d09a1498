#include "platform/audio/AudioEngineSystem.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SystemOrder.h"

namespace rd {
namespace {

// A headless run is silent on purpose, so it says nothing about sound; a windowed run that finds
// no device says so in one line (AudioDevice::open) and plays on silently.
[[maybe_unused]] const bool registered =
    EngineSystems::add("audio", SystemOrder::kAudio, [](const EngineOptions& options) {
        std::unique_ptr<EngineSystem> system = std::make_unique<AudioEngineSystem>(
            options.headless ? AudioDevice::silent() : AudioDevice::open());
        return system;
    });

} // namespace

AudioEngineSystem::AudioEngineSystem(std::unique_ptr<AudioDevice> device) : audio_(std::move(device)) {}

// The audio system lets the device go of every channel it still knows before the device closes;
// sources that outlive the engine (objects kept across loads) keep their channels as plain state.
AudioEngineSystem::~AudioEngineSystem() = default;

AudioEngineSystem* AudioEngineSystem::current() {
    Engine* engine = Engine::current();
    return engine ? engine->system<AudioEngineSystem>() : nullptr;
}

void AudioEngineSystem::endOfFrame() {
    AudioSource::applyFieldsOfAll();
    audio_.advance(Time::unscaledDeltaTime());
}

} // namespace rd
