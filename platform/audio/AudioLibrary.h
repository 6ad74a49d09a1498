#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

class AudioClip;

// The game's sounds by asset name, each made or loaded once and then shared: the synthesised
// sounds on first use, the driver's spoken lines from the WAV files of a voice folder. A spoken
// line whose file is missing plays as a murmur instead, and one plain log line says that spoken
// lines are not available.
//
// The library shared by the whole program serves the AudioClip assets that scene data and code
// name (Asset<AudioClip>), so a sound is made once however many scenes and sources use it.
class AudioLibrary {
public:
    explicit AudioLibrary(std::filesystem::path voiceFolder = builtVoiceFolder());

    // The program's library, over the spoken lines the build made. Main thread only.
    static AudioLibrary& shared();

    // Null, with an error line naming it, for a name the library does not know.
    std::shared_ptr<const AudioClip> get(std::string_view name);

    // Forgets the clips made or loaded so far, so that get() makes them again (or reads them
    // from the content cache): what a fresh launch does.
    void forgetMade() { clips_.clear(); }

    // Every name get() knows: the synthesised sounds, then the spoken lines.
    static std::vector<std::string> names();
    // Whether get() knows the name. It only reads fixed tables, so any thread may ask.
    static bool knows(std::string_view name);
    // The spoken lines for the voice-over player to pick from.
    static const std::vector<std::string>& voiceLineNames();
    // Where the build put the spoken lines.
    static std::filesystem::path builtVoiceFolder();

    const std::filesystem::path& voiceFolder() const { return voiceFolder_; }

private:
    std::shared_ptr<const AudioClip> loadVoiceLine(const std::string& name);

    std::filesystem::path voiceFolder_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    bool reportedMissingVoices_ = false;
};

} // namespace rd
