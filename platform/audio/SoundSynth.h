#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

class AudioClip;

// One sound the synthesiser can make.
struct SynthSound {
    std::string_view name;
    double seconds; // length of the clip
    bool loops;     // made to be played on a loop without a seam
    std::string_view what;
};

// Makes sounds from recipes, since the game ships no recordings. The game's content adds its
// recipes (game/content/sounds), each from a static initialiser in its own source file:
//
//   [[maybe_unused]] const bool registered = rd::SoundSynth::add({"horn", 1.6, false, "air horn"}, horn);
//
// A recipe draws the same samples on every run; the voices it draws with (SynthBuffer,
// SynthNoise, Biquad) are the engine's.
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;
    // The samples of a sound `seconds` long, at kSampleRate.
    using Recipe = std::function<std::vector<float>(double seconds)>;
    // A voice-like murmur `seconds` long; the seed makes different lines murmur differently.
    using MurmurRecipe = std::function<std::vector<float>(std::uint32_t seed, double seconds)>;

    // Adds a sound to the catalogue; returns true, for a static initialiser to keep.
    static bool add(SynthSound sound, Recipe draw);
    // What stands in for a spoken line whose recording is missing.
    static bool setMurmur(MurmurRecipe draw);
    // What the recipes are, as a text that changes whenever any of them would draw other
    // samples (the game passes a hash of their source). With it, sounds are kept in the content
    // cache (ContentCache.h) and read back from it; without it, every launch makes them afresh.
    static bool setRecipesVersion(std::string version);

    // In the order they were added.
    static const std::vector<SynthSound>& catalogue();
    // Null when the name is not in the catalogue.
    static const SynthSound* find(std::string_view name);
    // Null, with an error line naming the sound, when the name is not in the catalogue. Read from
    // the content cache when it holds this recipe's samples, else drawn and kept there.
    static std::shared_ptr<const AudioClip> make(std::string_view name);
    // A voice-like murmur of `seconds`, standing in for a spoken line (silence when the game
    // gave no murmur); the name seeds it.
    static std::shared_ptr<const AudioClip> murmur(std::string name, double seconds);
};

} // namespace rd
