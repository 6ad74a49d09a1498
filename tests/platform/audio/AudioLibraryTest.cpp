/*
 * Asks the library for clips by name and checks the three ways a name can be answered: a
 * synthesised sound, a spoken line read from a WAV file in the voice folder, or a murmur when that
 * file is missing. An unknown name gives null and a log message. Several tests judge by the log,
 * which the whole process shares, so they clear it through QuietLog before counting messages. The
 * last two tests reach the same clips through the asset layer instead of a library of their own.
 */
#include "platform/audio/AudioLibrary.h"

#include "SoundMeasures.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Asset.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <future>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using rd::AudioLibrary;

// Clearing the history here means later counts cover only what was logged since this object was
// made. The destructor turns the echo back on even when an ASSERT leaves the test early.
class QuietLog {
public:
    QuietLog() {
        rd::Log::setEcho(false);
        rd::Log::clearHistory();
    }
    ~QuietLog() { rd::Log::setEcho(true); }
};

// The process id keeps test processes that run side by side out of each other's folders, and
// removing first drops leftovers of an earlier run. The caller deletes the folder when done.
std::filesystem::path freshFolder(const std::string& name) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("raildrive-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(AudioLibrary, MakesEachClipOnceAndSharesIt) {
    AudioLibrary library;
    const auto first = library.get("horn");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "horn");
    EXPECT_EQ(library.get("horn"), first);
}

TEST(AudioLibrary, UnknownNameIsAnErrorNamingItAndGivesNothing) {
    QuietLog quiet;
    AudioLibrary library;
    EXPECT_EQ(library.get("steam_whistle"), nullptr);
    EXPECT_EQ(rd::Log::countContaining("audio library: there is no sound named 'steam_whistle'"), 1u);
}

TEST(AudioLibrary, KnowsEverySynthesisedSoundAndEverySpokenLine) {
    const auto names = AudioLibrary::names();
    for (const rd::SynthSound& s : rd::SoundSynth::catalogue())
        EXPECT_NE(std::find(names.begin(), names.end(), s.name), names.end()) << s.name;
    for (const std::string& line : AudioLibrary::voiceLineNames())
        EXPECT_NE(std::find(names.begin(), names.end(), line), names.end()) << line;
}

TEST(AudioLibrary, HasEnoughSpokenLinesToNeverRepeatOneTwiceInARow) {
    EXPECT_GE(AudioLibrary::voiceLineNames().size(), 2u);
}

TEST(AudioLibrary, TheBuildSpeaksEveryLine) {
    QuietLog quiet;
    AudioLibrary library;
    for (const std::string& line : AudioLibrary::voiceLineNames()) {
        // The file must be checked first: a missing one would still yield a named, audible murmur,
        // and the checks on the clip alone could not tell the two apart.
        ASSERT_TRUE(std::filesystem::exists(library.voiceFolder() / (line + ".wav"))) << line;
        const auto clip = library.get(line);
        ASSERT_TRUE(clip) << line;
        EXPECT_GT(clip->lengthSeconds(), 0.5) << line;
        EXPECT_LT(clip->lengthSeconds(), 6.0) << line;
        EXPECT_GT(rd::test::rmsOf(clip->samples()), 0.02) << line;
    }
    EXPECT_EQ(rd::Log::countContaining("Spoken lines are not available"), 0u);
}

TEST(AudioLibrary, LoadsSpokenLinesFromTheFolderItIsGiven) {
    const auto folder = freshFolder("voices");
    const std::string line = AudioLibrary::voiceLineNames().front();
    // The fixture is stored under a spoken line's name, so its 22050 Hz and 0.25 s prove that the
    // clip came from this folder, while the clip's name is still the line's.
    std::filesystem::copy_file(std::filesystem::path(RAILDRIVE_TEST_FIXTURES) / "audio" / "mono_float.wav",
                               folder / (line + ".wav"));
    AudioLibrary library(folder);
    const auto clip = library.get(line);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), line);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_NEAR(clip->lengthSeconds(), 0.25, 1e-3);
    std::filesystem::remove_all(folder);
}

TEST(AudioLibrary, MissingSpokenLinesMurmurAndSaySoOnce) {
    QuietLog quiet;
    AudioLibrary library(freshFolder("no-voices"));
    for (const std::string& line : AudioLibrary::voiceLineNames()) {
        const auto clip = library.get(line);
        ASSERT_TRUE(clip) << line;
        EXPECT_EQ(clip->name(), line);
        EXPECT_GT(rd::test::rmsOf(clip->samples()), 0.02) << line;
    }
    EXPECT_EQ(rd::Log::countContaining("Spoken lines are not available"), 1u);
    EXPECT_EQ(rd::Log::lines().size(), 1u); // a plain line, no error per clip
    std::filesystem::remove_all(library.voiceFolder());
}

TEST(AudioLibrary, ServesClipAssetsByNameFromOneSharedLibrary) {
    const auto horn = rd::Asset<rd::AudioClip>::load("horn");
    ASSERT_TRUE(horn);
    EXPECT_EQ(horn.name(), "horn");
    EXPECT_EQ(horn.shared(), AudioLibrary::shared().get("horn"));
    EXPECT_EQ(rd::Asset<rd::AudioClip>::load("horn").shared(), horn.shared());

    QuietLog quiet;
    std::string error;
    EXPECT_FALSE(rd::Asset<rd::AudioClip>::load("steam_whistle", &error));
    EXPECT_EQ(error, "no AudioClip named 'steam_whistle'");
}

TEST(AudioLibrary, TellsWhetherAClipExistsFromTheLoadingThread) {
    const auto& exists = rd::AssetProvider<rd::AudioClip>::exists();
    ASSERT_TRUE(exists);
    const std::string line = AudioLibrary::voiceLineNames().front();
    // The async policy forces a second thread; a deferred call would run on this one inside get().
    // The captured references stay valid because get() waits for the answer.
    auto answers = std::async(std::launch::async, [&] {
        return std::vector<bool>{exists("coin"), exists(line), exists("steam_whistle"), exists("")};
    });
    EXPECT_EQ(answers.get(), (std::vector<bool>{true, true, false, false}));
}

} // namespace
