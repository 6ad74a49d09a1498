#include "platform/audio/SoundSynth.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace rd {
namespace {

struct Catalogue {
    std::vector<SynthSound> sounds;
    std::vector<SoundSynth::Recipe> recipes; // beside the sounds, index for index
    SoundSynth::MurmurRecipe murmur;
};

Catalogue& store() {
    static Catalogue all;
    return all;
}

std::uint32_t seedOf(std::string_view name) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

bool SoundSynth::add(SynthSound sound, Recipe draw) {
    store().sounds.push_back(sound);
    store().recipes.push_back(std::move(draw));
    return true;
}

bool SoundSynth::setMurmur(MurmurRecipe draw) {
    store().murmur = std::move(draw);
    return true;
}

const std::vector<SynthSound>& SoundSynth::catalogue() {
    return store().sounds;
}

const SynthSound* SoundSynth::find(std::string_view name) {
    for (const SynthSound& s : catalogue())
        if (s.name == name) return &s;
    return nullptr;
}

std::shared_ptr<const AudioClip> SoundSynth::make(std::string_view name) {
    const auto& all = store();
    for (std::size_t i = 0; i < all.sounds.size(); ++i) {
        if (all.sounds[i].name != name) continue;
        return AudioClip::fromFloat(std::string(name), kSampleRate, all.recipes[i](all.sounds[i].seconds));
    }
    Log::error(format("sound synthesiser: there is no sound named '{}'", name));
    return nullptr;
}

std::shared_ptr<const AudioClip> SoundSynth::murmur(std::string name, double seconds) {
    seconds = std::clamp(seconds, 0.5, 10.0);
    const auto& draw = store().murmur;
    std::vector<float> samples =
        draw ? draw(seedOf(name), seconds)
             : std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
    return AudioClip::fromFloat(std::move(name), kSampleRate, std::move(samples));
}

} // namespace rd
