/*
 * Tests one audio channel without any sound device, by moving its time on by hand. A channel has a
 * clip of its own, started by play, and a list of one-shots that sound on top of it; advance moves
 * both by real time multiplied by the pitch. isPlaying speaks of the own clip alone, while
 * isSounding covers the one-shots too. The later tests give the channel values out of range, empty
 * clips and invalid input, and check that its state survives and the log names the channel.
 */
#include "platform/audio/AudioChannel.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using rd::AudioChannel;
using rd::AudioClip;

constexpr double kFrame = 1.0 / 60.0;

// At 1000 samples a second, 0.3 s makes 300 samples, and 0 s makes a clip with none, which the
// empty-clip test relies on.
std::shared_ptr<const AudioClip> silentClip(double seconds, const char* name = "clip") {
    return AudioClip::fromFloat(name, 1000,
                                std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f));
}

// Advances frame by frame until the channel's own clip stops; returns the real time taken.
double realSecondsUntilStopped(AudioChannel& channel, double limit = 10.0) {
    double t = 0;
    // The limit ends the wait for a channel that never stops. Time is counted in whole frames, so
    // the result can differ from the true length by up to about a frame, which is the tolerance
    // callers use.
    while (channel.isPlaying() && t < limit) {
        channel.advance(kFrame);
        t += kFrame;
    }
    return t;
}

struct PitchCase {
    float pitch;
    double expectedSeconds;
};

class AudioChannelPitch : public testing::TestWithParam<PitchCase> {};

// Pitch changes speed and length together: at 0.5 the one-second clip takes two seconds, at 2 half
// a second.
TEST_P(AudioChannelPitch, OneSecondClipLastsOneSecondDividedByPitch) {
    AudioChannel channel("engine");
    channel.setClip(silentClip(1.0));
    channel.setPitch(GetParam().pitch);
    channel.play();
    EXPECT_NEAR(realSecondsUntilStopped(channel), GetParam().expectedSeconds, kFrame);
}

INSTANTIATE_TEST_SUITE_P(AudioChannel, AudioChannelPitch,
                         testing::Values(PitchCase{1.0f, 1.0}, PitchCase{2.0f, 0.5}, PitchCase{0.5f, 2.0},
                                         PitchCase{0.89f, 1.0 / 0.89}));

TEST(AudioChannel, ClipAtPitchTwoPlaysUntilHalfASecondAndNoLonger) {
    AudioChannel channel("brake");
    channel.setClip(silentClip(1.0));
    channel.setPitch(2.0f);
    channel.play();
    // 0.49 s at pitch 2 reaches 0.98 s of the clip; another 0.02 s would reach 1.02 s, past its
    // end.
    channel.advance(0.49);
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_NEAR(channel.position(), 0.98, 1e-9);
    channel.advance(0.02);
    EXPECT_FALSE(channel.isPlaying());
}

TEST(AudioChannel, LoopKeepsPlayingAndWrapsItsPosition) {
    AudioChannel channel("engine");
    channel.setClip(silentClip(1.0));
    channel.setLoop(true);
    channel.play();
    // Ten seconds take the one-second clip round about ten times, so a position that did not wrap
    // would be near 10.
    for (int i = 0; i < 10 * 60; ++i)
        channel.advance(kFrame);
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_LT(channel.position(), 1.0);
    channel.setLoop(false); // a loop switched off plays out to the clip's end
    // Wherever in the clip the loop was switched off, at most one clip length is left to play.
    EXPECT_LT(realSecondsUntilStopped(channel), 1.0 + kFrame);
}

TEST(AudioChannel, PlayRestartsFromTheBeginning) {
    AudioChannel channel("typing");
    channel.setClip(silentClip(1.0));
    channel.play();
    channel.advance(0.7);
    const auto count = channel.playCount();
    // Playing again at 0.7 s must go back to zero and leave a full second, not the remaining 0.3
    // s. It counts as a new play even though the clip had not ended.
    channel.play();
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_EQ(channel.position(), 0.0);
    EXPECT_EQ(channel.playCount(), count + 1);
    EXPECT_NEAR(realSecondsUntilStopped(channel), 1.0, kFrame);
}

TEST(AudioChannel, OneShotsOverlapAndEndEachAtItsOwnLength) {
    AudioChannel channel("reward panel");
    const auto coin = silentClip(0.3, "coin");
    // Three coins 0.1 s apart, as a counting panel plays them.
    channel.playOneShot(coin);
    channel.advance(0.1);
    channel.playOneShot(coin);
    channel.advance(0.1);
    channel.playOneShot(coin);
    EXPECT_EQ(channel.oneShots().size(), 3u);
    channel.advance(0.05); // 0.25 s
    EXPECT_EQ(channel.oneShots().size(), 3u);
    channel.advance(0.1); // 0.35 s: the first has ended
    EXPECT_EQ(channel.oneShots().size(), 2u);
    // The coins started at 0, 0.1 and 0.2 s and last 0.3 s each, so they end at 0.3, 0.4 and 0.5
    // s. At 0.45 s only the third is left, and at 0.55 s none.
    channel.advance(0.1);
    EXPECT_EQ(channel.oneShots().size(), 1u);
    EXPECT_TRUE(channel.isSounding());
    EXPECT_FALSE(channel.isPlaying()); // clips played once are not the channel's own clip
    channel.advance(0.1);
    EXPECT_FALSE(channel.isSounding());
}

TEST(AudioChannel, OneShotsPlayOnTopOfTheOwnClipAndFollowThePitch) {
    AudioChannel channel("voice-over");
    channel.setClip(silentClip(5.0));
    channel.setPitch(2.0f);
    channel.play();
    channel.playOneShot(silentClip(1.0, "line"));
    channel.advance(0.4);
    EXPECT_TRUE(channel.isPlaying());
    ASSERT_EQ(channel.oneShots().size(), 1u);
    // The one-shot runs at the channel's pitch: 0.4 s × 2 = 0.8 s. After 0.11 s more it would be
    // at 1.02 s and is removed, while the five-second clip goes on.
    EXPECT_NEAR(channel.oneShots()[0].position, 0.8, 1e-9);
    channel.advance(0.11);
    EXPECT_TRUE(channel.oneShots().empty());
    EXPECT_TRUE(channel.isPlaying());
}

TEST(AudioChannel, StopSilencesTheOwnClipAndEveryOneShot) {
    AudioChannel channel("train");
    channel.setClip(silentClip(2.0));
    channel.play();
    channel.playOneShot(silentClip(1.0));
    // Counted from the value before the call: one stop adds one, however many sounds it ends.
    const auto stops = channel.stopCount();
    channel.stop();
    EXPECT_FALSE(channel.isSounding());
    EXPECT_EQ(channel.stopCount(), stops + 1);
}

TEST(AudioChannel, MutedChannelPlaysOnUnheardAndResumesWhereItWouldBe) {
    AudioChannel channel("music");
    channel.setClip(silentClip(3.0));
    channel.setVolume(0.8f);
    channel.play();
    channel.setMute(true);
    // Muting changes only what is heard; the set volume stays, so unmuting needs no value to be
    // restored. Time runs on meanwhile, and the position is 1 s after the silent second.
    EXPECT_EQ(channel.heardVolume(), 0.0f);
    EXPECT_EQ(channel.volume(), 0.8f);
    channel.advance(1.0);
    channel.setMute(false);
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_NEAR(channel.position(), 1.0, 1e-9);
    EXPECT_EQ(channel.heardVolume(), 0.8f);
}

TEST(AudioChannel, VolumeAndPitchAreKeptInRange) {
    AudioChannel channel("horn");
    channel.setVolume(1.5f);
    EXPECT_EQ(channel.volume(), 1.0f);
    channel.setVolume(-0.2f);
    EXPECT_EQ(channel.volume(), 0.0f);
    // A positive pitch outside the range is moved to the nearest limit. Zero, negative and NaN
    // pitches are refused instead and leave the old value, as the bad-input cases show.
    channel.setPitch(100.0f);
    EXPECT_EQ(channel.pitch(), AudioChannel::kMaxPitch);
    channel.setPitch(1e-6f);
    EXPECT_EQ(channel.pitch(), AudioChannel::kMinPitch);
}

TEST(AudioChannel, NewClipStopsTheOldOne) {
    AudioChannel channel("engine");
    channel.setClip(silentClip(2.0, "diesel"));
    channel.play();
    channel.setClip(silentClip(2.0, "electric"));
    // Setting a clip does not carry the playing state over; play must be called again for the new
    // one.
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(channel.clip()->name(), "electric");
}

TEST(AudioChannel, EmptyClipNeverPlays) {
    AudioChannel channel("engine");
    channel.setClip(silentClip(0.0));
    channel.play();
    channel.playOneShot(silentClip(0.0));
    EXPECT_FALSE(channel.isSounding());
    channel.setLoop(true);
    // Wrapping by a length of zero would never bring the position into range, so an empty clip
    // must not start even when looped.
    channel.advance(1.0); // a looped empty clip must not spin
    EXPECT_FALSE(channel.isSounding());
}

struct BadInput {
    const char* what;
    // A plain function pointer is enough because the lambdas in the cases capture nothing.
    void (*apply)(AudioChannel&);
    const char* logged;
};

class AudioChannelBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(AudioChannelBadInput, IsRefusedWithALineNamingTheChannel) {
    rd::Log::setEcho(false);
    rd::Log::clearHistory();
    AudioChannel channel("level signal");
    channel.setClip(silentClip(1.0));
    // Volume, pitch and position are given known values first, so the checks at the end show that
    // a refused call changed none of them.
    channel.setVolume(0.5f);
    channel.setPitch(1.5f);
    channel.play();
    GetParam().apply(channel);
    // Echo goes back on before the checks, so that it is restored whatever they find; the history
    // can still be searched.
    rd::Log::setEcho(true);
    EXPECT_EQ(rd::Log::countContaining("audio channel 'level signal'"), 1u);
    EXPECT_EQ(rd::Log::countContaining(GetParam().logged), 1u);
    EXPECT_EQ(channel.volume(), 0.5f);
    EXPECT_EQ(channel.pitch(), 1.5f);
    EXPECT_EQ(channel.position(), 0.0);
}

// NaN is not greater than zero, so a NaN pitch is expected to give the same message as zero and
// negative ones. An invalid time must leave the position at 0, where play put it.
INSTANTIATE_TEST_SUITE_P(
    AudioChannel, AudioChannelBadInput,
    testing::Values(
        BadInput{"NanVolume", [](AudioChannel& c) { c.setVolume(std::nanf("")); }, "not a number"},
        BadInput{"ZeroPitch", [](AudioChannel& c) { c.setPitch(0.0f); }, "not above zero"},
        BadInput{"NegativePitch", [](AudioChannel& c) { c.setPitch(-1.0f); }, "not above zero"},
        BadInput{"NanPitch", [](AudioChannel& c) { c.setPitch(std::nanf("")); }, "not above zero"},
        BadInput{"NegativeTime", [](AudioChannel& c) { c.advance(-0.5); }, "cannot advance"},
        BadInput{"NanTime", [](AudioChannel& c) { c.advance(std::nan("")); }, "cannot advance"},
        BadInput{"NoClipToPlayOnce", [](AudioChannel& c) { c.playOneShot(nullptr); }, "missing"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(AudioChannel, PlayWithoutAClipSaysSoAndStaysQuiet) {
    rd::Log::setEcho(false);
    rd::Log::clearHistory();
    AudioChannel channel("crossing bell");
    // Without a clip, play has to leave the channel stopped and write one line that names it.
    channel.play();
    rd::Log::setEcho(true);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(rd::Log::countContaining("audio channel 'crossing bell': play without a clip"), 1u);
}

} // namespace
