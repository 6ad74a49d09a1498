/*
 * Finds a clip by name, first among those already made, then among the synthesised sounds, then
 * among the spoken lines, and keeps the result for the next request. Start-up code also hooks the
 * shared library into the asset system, so that scene data reaches the same clips. Checking a name
 * touches only name tables; making or loading a clip changes the library's map, which has no lock.
 */
#include "platform/audio/AudioLibrary.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Asset.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <sstream>

namespace rd {
namespace {

// How long a murmur standing in for a spoken line lasts: about as long as the lines are.
constexpr double kMurmurSeconds = 2.2;

std::vector<std::string> splitNames(std::string_view joined) {
    std::vector<std::string> names;
    std::stringstream stream{std::string(joined)};
    // Empty pieces are skipped, so "a,,b," gives just "a" and "b", and an empty list gives no
    // names.
    for (std::string name; std::getline(stream, name, ',');)
        if (!name.empty()) names.push_back(name);
    return names;
}

// Scene data names clips through the shared library. Scene files are checked on the loading
// thread, so `exists` only reads the fixed name tables and makes no sound.
[[maybe_unused]] const bool registeredAsAssets = [] {
    AssetProvider<AudioClip>::exists() = [](std::string_view name) { return AudioLibrary::knows(name); };
    AssetProvider<AudioClip>::load() = [](std::string_view name) -> std::shared_ptr<const AudioClip> {
        // Asking first keeps get() from logging its own error for the same unknown name.
        if (!AudioLibrary::knows(name)) return nullptr; // the asset's own error names it
        return AudioLibrary::shared().get(name);
    };
    return true;
}();

} // namespace

AudioLibrary& AudioLibrary::shared() {
    static AudioLibrary library;
    return library;
}

bool AudioLibrary::knows(std::string_view name) {
    if (SoundSynth::find(name)) return true;
    const auto& voices = voiceLineNames();
    return std::find(voices.begin(), voices.end(), name) != voices.end();
}

AudioLibrary::AudioLibrary(std::filesystem::path voiceFolder) : voiceFolder_(std::move(voiceFolder)) {}

const std::vector<std::string>& AudioLibrary::voiceLineNames() {
    // Split once on first use; C++ makes this initialisation thread-safe, which knows() relies on
    // when called from the loading thread.
    static const std::vector<std::string> names = splitNames(RAILDRIVE_VOICE_LINES);
    return names;
}

std::filesystem::path AudioLibrary::builtVoiceFolder() {
    return RAILDRIVE_VOICES_DIR;
}

std::vector<std::string> AudioLibrary::names() {
    std::vector<std::string> all;
    for (const SynthSound& sound : SoundSynth::catalogue())
        all.emplace_back(sound.name);
    const auto& voices = voiceLineNames();
    all.insert(all.end(), voices.begin(), voices.end());
    return all;
}

std::shared_ptr<const AudioClip> AudioLibrary::get(std::string_view name) {
    // The map's std::less<> lets it search by string_view without building a string.
    if (auto found = clips_.find(name); found != clips_.end()) return found->second;
    std::shared_ptr<const AudioClip> clip;
    if (SoundSynth::find(name)) {
        clip = SoundSynth::make(name);
    } else if (knows(name)) {
        clip = loadVoiceLine(std::string(name));
    } else {
        Log::error(format("audio library: there is no sound named '{}'", name));
        return nullptr;
    }
    // A murmur is kept under the line's name too, so a voice file that appears later is not picked
    // up until forgetMade() empties the map.
    clips_.emplace(std::string(name), clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioLibrary::loadVoiceLine(const std::string& name) {
    const std::filesystem::path file = voiceFolder_ / (name + ".wav");
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing, so an
    // unreachable folder also ends in the murmur.
    if (std::filesystem::is_regular_file(file, error)) {
        // A file that exists but cannot be loaded falls through as well, after loadWav has logged
        // the reason.
        if (auto clip = AudioClip::loadWav(file, name)) return clip;
    }
    // Logged once per library, naming the first line that failed; forgetMade() does not reset the
    // flag.
    if (!reportedMissingVoices_) {
        Log::info(
            format("Spoken lines are not available (no readable {}); the driver's lines play as a murmur",
                   file.string()));
        reportedMissingVoices_ = true;
    }
    return SoundSynth::murmur(name, kMurmurSeconds);
}

} // namespace rd
