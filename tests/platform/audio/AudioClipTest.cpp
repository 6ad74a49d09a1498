/*
 * Checks how sound clips are made from float samples, from 16-bit samples and from WAV files, and
 * what is refused. Whatever the source, a clip holds mono float samples between -1 and 1 with a
 * sample rate, and its length follows from the two. Input that cannot be used gives a null pointer
 * and a log line naming the clip or file.
 */
#include "platform/audio/AudioClip.h"

#include "SoundMeasures.h"
#include "platform/core/Log.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using rd::AudioClip;
using namespace rd::test;

const std::filesystem::path kFixtures = std::filesystem::path(RAILDRIVE_TEST_FIXTURES) / "audio";

// Keeps expected errors off the output and empties the history, so counts concern only the current
// scope. The destructor turns echo back on even when an ASSERT leaves the test early.
class QuietLog {
public:
    QuietLog() {
        rd::Log::setEcho(false);
        rd::Log::clearHistory();
    }
    ~QuietLog() { rd::Log::setEcho(true); }
};

TEST(AudioClip, LengthFollowsSampleRate) {
    const auto clip = AudioClip::fromFloat("tone", 8000, std::vector<float>(4000, 0.1f));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), 4000u);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 0.5);
}

TEST(AudioClip, SamplesThatAreNotNumbersBecomeSilenceAndLoudOnesAreClamped) {
    QuietLog quiet;
    const auto clip = AudioClip::fromFloat("bad", 8000, {0.5f, std::nanf(""), 2.0f, -3.0f, INFINITY});
    ASSERT_TRUE(clip);
    // NaN and infinity both become 0 and are the two samples counted in the log; 2 and -3 are
    // numbers, so they are only clamped.
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f, 0.0f, 1.0f, -1.0f, 0.0f}));
    EXPECT_EQ(rd::Log::countContaining("audio clip 'bad': 2 samples were not numbers"), 1u);
}

TEST(AudioClip, SampleRateOutOfRangeIsRefused) {
    QuietLog quiet;
    EXPECT_EQ(AudioClip::fromFloat("slow", 0, {0.0f}), nullptr);
    EXPECT_EQ(AudioClip::fromFloat("fast", 10'000'000, {0.0f}), nullptr);
    EXPECT_EQ(rd::Log::countContaining("audio clip 'slow': sample rate 0 Hz"), 1u);
}

TEST(AudioClip, Int16RoundTrips) {
    const std::vector<std::int16_t> pcm{0, 16384, -16384, 32767, -32768};
    const auto clip = AudioClip::fromInt16("pcm", 22050, pcm);
    ASSERT_TRUE(clip);
    // The scale is 32768: 16384 gives 0.5 and -32768 gives exactly -1.
    EXPECT_FLOAT_EQ(clip->samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples()[4], -1.0f);
    const auto back = clip->toInt16();
    EXPECT_EQ(back[0], 0);
    EXPECT_NEAR(back[1], 16384, 1);
    EXPECT_NEAR(back[2], -16384, 1);
    EXPECT_EQ(back[3], 32767);
}

TEST(AudioClip, LoadsAStereoWavMixedDownToMono) {
    // Left: a 1 kHz tone at half level; right: silence. Mixed, the tone is at a quarter.
    const auto clip = AudioClip::loadWav(kFixtures / "stereo_left_tone.wav", "stereo");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "stereo");
    EXPECT_EQ(clip->sampleRate(), 8000);
    EXPECT_NEAR(clip->lengthSeconds(), 0.1, 1e-3);
    // Mixing takes the mean of both sides, (0.5 + 0) / 2 = 0.25; a plain sum would leave 0.5.
    EXPECT_NEAR(peakOf(clip->samples()), 0.25f, 0.01f);
    EXPECT_NEAR(toneFrequency(clip->samples(), 8000), 1000, 5);
}

TEST(AudioClip, LoadsAFloatWav) {
    const auto clip = AudioClip::loadWav(kFixtures / "mono_float.wav", "float");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_NEAR(clip->lengthSeconds(), 0.25, 1e-3);
    EXPECT_NEAR(peakOf(clip->samples()), 0.8f, 0.01f);
    EXPECT_NEAR(toneFrequency(clip->samples(), 22050), 440, 2);
}

TEST(AudioClip, UnreadableFilesAreErrorsNamingTheFile) {
    for (const char* file : {"missing.wav", "not_a_wave.wav"}) {
        // Made anew for each file, so the history is cleared and each file must log its own single
        // line.
        QuietLog quiet;
        EXPECT_EQ(AudioClip::loadWav(kFixtures / file, "line"), nullptr) << file;
        EXPECT_EQ(
            rd::Log::countContaining((kFixtures / file).string() + ": cannot read the sound for 'line'"), 1u)
            << file;
    }
}

} // namespace
