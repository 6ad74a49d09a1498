#pragma once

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

// Makes the game's sounds from scratch, since it ships no recordings: engine loops, horn, brake,
// crash, fall, interface clicks, coin, typing, result stings, music loops and the signal. Every
// sound comes out the same on every run.
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    static const std::vector<SynthSound>& catalogue();
    // Null when the name is not in the catalogue.
    static const SynthSound* find(std::string_view name);
    // Null, with an error line naming the sound, when the name is not in the catalogue.
    static std::shared_ptr<const AudioClip> make(std::string_view name);
    // A voice-like murmur of `seconds`, standing in for a spoken line; the name seeds it, so that
    // different lines murmur differently.
    static std::shared_ptr<const AudioClip> murmur(std::string name, double seconds);
};

} // namespace rd
