/*
 * Keeps a catalogue of named sounds with the functions that draw them, and turns a name into an
 * audio clip. Registration fills one shared store, usually before main() runs; make() then looks a
 * name up and either reads its samples from the content cache or draws them and writes them there.
 * The cache is used only once a recipes version has been set. Murmurs take a separate path: they
 * are drawn from a seed made from the name and are not cached.
 */
#include "platform/audio/SoundSynth.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/ContentCache.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace rd {
namespace {

struct Catalogue {
    std::vector<SynthSound> sounds;
    // add() appends to both lists together; make() relies on the shared index to find a sound's
    // recipe.
    std::vector<SoundSynth::Recipe> recipes; // beside the sounds, index for index
    SoundSynth::MurmurRecipe murmur;
    std::string version; // empty: the sounds are not cached
};

// A static inside a function is built on first use, so initialisers in other source files can
// register sounds whatever order they run in.
Catalogue& store() {
    static Catalogue all;
    return all;
}

// Hashes the name byte by byte, so the same name gives the same seed on every run. The cast to
// unsigned char keeps the result the same where plain char is signed.
std::uint32_t seedOf(std::string_view name) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Everything that decides a sound's samples: its recipe's version, length and sample rate.
std::string recipeOf(const SynthSound& sound, std::string_view version) {
    return format("{} seconds={} loops={} rate={} recipes={}", sound.name, sound.seconds, sound.loops,
                  SoundSynth::kSampleRate, version);
}

// Gives nothing when the cache has no entry or its size is not a whole number of floats: 10 bytes
// is refused, 12 bytes is three samples. The caller then draws the sound anew.
std::optional<std::vector<float>> cachedSamples(std::string_view name, const std::string& recipe) {
    auto bytes = ContentCache::shared().read("sounds", name, recipe);
    if (!bytes || bytes->size() % sizeof(float) != 0) return std::nullopt;
    std::vector<float> samples(bytes->size() / sizeof(float));
    std::memcpy(samples.data(), bytes->data(), bytes->size());
    return samples;
}

} // namespace

bool SoundSynth::setRecipesVersion(std::string version) {
    store().version = std::move(version);
    return true;
}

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

// The pointer refers into the catalogue's vector, so a later add() may invalidate it.
const SynthSound* SoundSynth::find(std::string_view name) {
    for (const SynthSound& s : catalogue())
        if (s.name == name) return &s;
    return nullptr;
}

// The first entry with the name wins if it was added twice.
std::shared_ptr<const AudioClip> SoundSynth::make(std::string_view name) {
    const auto& all = store();
    for (std::size_t i = 0; i < all.sounds.size(); ++i) {
        const SynthSound& sound = all.sounds[i];
        if (sound.name != name) continue;
        if (all.version.empty())
            return AudioClip::fromFloat(std::string(name), kSampleRate, all.recipes[i](sound.seconds));
        const std::string recipe = recipeOf(sound, all.version);
        if (auto samples = cachedSamples(name, recipe))
            return AudioClip::fromFloat(std::string(name), kSampleRate, std::move(*samples));
        auto clip = AudioClip::fromFloat(std::string(name), kSampleRate, all.recipes[i](sound.seconds));
        // A clip that could not be made is not cached, and null goes back to the caller.
        if (clip) {
            // Writes the clip's own samples as raw floats, the form that cachedSamples() reads
            // back.
            const auto& samples = clip->samples();
            ContentCache::shared().write(
                "sounds", name, recipe,
                {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)});
        }
        return clip;
    }
    Log::error(format("sound synthesiser: there is no sound named '{}'", name));
    return nullptr;
}

std::shared_ptr<const AudioClip> SoundSynth::murmur(std::string name, double seconds) {
    // Keeps the length within half a second and ten seconds: a request for 0.2 gives 0.5, which as
    // silence at 44100 Hz is 22050 samples.
    seconds = std::clamp(seconds, 0.5, 10.0);
    const auto& draw = store().murmur;
    std::vector<float> samples =
        draw ? draw(seedOf(name), seconds)
             : std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
    return AudioClip::fromFloat(std::move(name), kSampleRate, std::move(samples));
}

} // namespace rd
