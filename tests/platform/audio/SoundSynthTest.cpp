#include "platform/audio/SoundSynth.h"

#include "SoundMeasures.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ContentCache.h"
#include "platform/core/Log.h"
#include "support/CacheEntries.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace rd {
// Names the sound in test names and failure messages.
void PrintTo(const SynthSound& sound, std::ostream* out) {
    *out << sound.name;
}
} // namespace rd

namespace {

using rd::SoundSynth;
using namespace rd::test;

// What each sound must be to do its job in the game.
struct Expectation {
    double minSeconds, maxSeconds;
    bool loops;
    double lowHz, highHz; // where its energy sits (rough frequency)
};

const std::map<std::string, Expectation, std::less<>>& expectations() {
    static const std::map<std::string, Expectation, std::less<>> all{
        {"engine_diesel", {1.0, 4.0, true, 50, 600}},
        {"engine_electric", {1.0, 4.0, true, 80, 800}},
        {"horn", {0.8, 3.0, false, 300, 2000}},
        {"brake", {1.0, 4.0, true, 1500, 9000}},
        {"crash", {0.8, 3.0, false, 200, 4000}},
        {"fall", {0.8, 3.0, false, 200, 3000}},
        {"signal", {0.3, 1.5, false, 300, 4000}},
        {"click", {0.01, 0.1, false, 1000, 8000}},
        // A letter is typed every 0.04 s and restarts the tick, which must be over by then.
        {"typing", {0.01, 0.04, false, 2000, 15000}},
        // Ten coins are counted at 0.05 s steps; each may ring on under the next.
        {"coin", {0.1, 0.5, false, 800, 4000}},
        {"win", {0.8, 3.0, false, 300, 3000}},
        {"lose", {0.8, 3.0, false, 200, 2000}},
        {"music_menu", {4.0, 30.0, true, 100, 3000}},
        {"music_gameplay", {4.0, 30.0, true, 100, 4000}},
    };
    return all;
}

TEST(SoundSynth, EveryCatalogueSoundHasItsExpectations) {
    for (const rd::SynthSound& sound : SoundSynth::catalogue())
        EXPECT_TRUE(expectations().contains(sound.name)) << sound.name;
    EXPECT_EQ(SoundSynth::catalogue().size(), expectations().size());
}

class SoundSynthSound : public testing::TestWithParam<rd::SynthSound> {};

TEST_P(SoundSynthSound, IsAudibleWithinRangeAndOfItsLength) {
    const rd::SynthSound& sound = GetParam();
    const Expectation& e = expectations().at(std::string(sound.name));
    const auto clip = SoundSynth::make(sound.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), sound.name);
    EXPECT_EQ(sound.loops, e.loops);
    EXPECT_NEAR(clip->lengthSeconds(), sound.seconds, 1.0 / clip->sampleRate());
    EXPECT_GE(clip->lengthSeconds(), e.minSeconds);
    EXPECT_LE(clip->lengthSeconds(), e.maxSeconds);
    const auto& s = clip->samples();
    EXPECT_GT(rmsOf(s), 0.02) << "too quiet to hear";
    EXPECT_LE(peakOf(s), 0.95f) << "too close to clipping";
    EXPECT_GE(peakOf(s), 0.15f) << "not levelled";
    const double hz = roughFrequency(s, clip->sampleRate());
    EXPECT_GE(hz, e.lowHz);
    EXPECT_LE(hz, e.highHz);
}

TEST_P(SoundSynthSound, LoopsJoinWithoutASeamAndOneShotsEndInSilence) {
    const rd::SynthSound& sound = GetParam();
    const auto clip = SoundSynth::make(sound.name);
    ASSERT_TRUE(clip);
    const auto& s = clip->samples();
    if (sound.loops) {
        // Going round, the step from the last sample to the first must be like any other step.
        double largestStep = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, double(std::abs(s[i] - s[i - 1])));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
        // ... and neither end fades: a loop that dips to silence at its seam is heard to pulse.
        const std::size_t fifty = static_cast<std::size_t>(0.05 * clip->sampleRate());
        EXPECT_GT(rmsOf(std::span(s).first(fifty)), 0.25 * rmsOf(s));
        EXPECT_GT(rmsOf(std::span(s).last(fifty)), 0.25 * rmsOf(s));
    } else {
        const std::size_t five = static_cast<std::size_t>(0.005 * clip->sampleRate());
        EXPECT_LT(peakOf(std::span(s).last(five)), 0.05f) << "ends with a click";
        EXPECT_LT(std::abs(s.front()), 0.01f) << "starts with a click";
    }
}

INSTANTIATE_TEST_SUITE_P(SoundSynth, SoundSynthSound, testing::ValuesIn(SoundSynth::catalogue()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundSynth, SameNameMakesTheSameSound) {
    EXPECT_EQ(SoundSynth::make("crash")->samples(), SoundSynth::make("crash")->samples());
}

TEST(SoundSynth, UnknownNameIsAnErrorNamingIt) {
    rd::Log::setEcho(false);
    rd::Log::clearHistory();
    EXPECT_EQ(SoundSynth::make("whistle"), nullptr);
    rd::Log::setEcho(true);
    EXPECT_EQ(rd::Log::countContaining("no sound named 'whistle'"), 1u);
    EXPECT_EQ(SoundSynth::find("whistle"), nullptr);
}

TEST(SoundSynth, EngineIsLowHornIsMidBrakeIsHigh) {
    auto hz = [](const char* name) {
        const auto clip = SoundSynth::make(name);
        return roughFrequency(clip->samples(), clip->sampleRate());
    };
    EXPECT_LT(hz("engine_diesel"), hz("horn"));
    EXPECT_LT(hz("horn"), hz("brake"));
}

TEST(SoundSynth, CoinsOfACountingPanelStayBelowFullScale) {
    // The reward panel counts three labels in ten steps 0.05 s apart, three coins per step.
    const auto coin = SoundSynth::make("coin");
    const auto& s = coin->samples();
    const std::size_t step = static_cast<std::size_t>(0.05 * coin->sampleRate());
    std::vector<float> mix(9 * step + s.size());
    for (std::size_t k = 0; k < 10; ++k)
        for (std::size_t i = 0; i < s.size(); ++i)
            mix[k * step + i] += 3 * s[i];
    EXPECT_LE(peakOf(mix), 1.0f);
}

TEST(SoundSynth, MurmurIsVoiceLikeAndDiffersByLine) {
    const auto a = SoundSynth::murmur("vo_signals", 2.0);
    const auto b = SoundSynth::murmur("vo_track", 2.0);
    EXPECT_EQ(a->name(), "vo_signals");
    EXPECT_NEAR(a->lengthSeconds(), 2.0, 1e-3);
    EXPECT_GT(rmsOf(a->samples()), 0.02);
    const double hz = roughFrequency(a->samples(), a->sampleRate());
    EXPECT_GT(hz, 150); // the range of speech
    EXPECT_LT(hz, 3000);
    EXPECT_NE(a->samples(), b->samples());
    EXPECT_EQ(a->samples(), SoundSynth::murmur("vo_signals", 2.0)->samples());
}

} // namespace

// A sound made once is read back from the disk cache on the next launch; an entry cut short is
// never played but made again, and stored whole.
TEST(SoundSynth, SoundsComeBackFromTheCacheAndADamagedOneIsMadeAgain) {
    auto& cache = rd::ContentCache::shared();
    cache.setFolder(cache_entries::scratchFolder("sounds"));
    const auto made = SoundSynth::make("horn");
    ASSERT_TRUE(made);
    const auto file = cache.fileOf("sounds", "horn");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(SoundSynth::make("horn")->samples(), made->samples());

    // What the cache holds is what plays: an entry of the same recipe with other samples.
    const std::vector<float> planted(100, 0.25f);
    cache.write("sounds", "horn", cache_entries::recipeIn(file),
                {reinterpret_cast<const char*>(planted.data()), planted.size() * sizeof(float)});
    EXPECT_EQ(SoundSynth::make("horn")->samples(), planted);

    cache_entries::cutShort(file);
    QuietLog quiet;
    EXPECT_EQ(SoundSynth::make("horn")->samples(), made->samples());
    EXPECT_EQ(SoundSynth::make("horn")->samples(), made->samples()) << "stored whole again";
    EXPECT_EQ(rd::Log::countContaining("is damaged"), 1u);
    cache.setFolder({});
}
