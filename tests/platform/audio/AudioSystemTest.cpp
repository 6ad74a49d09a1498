/*
 * Drives the audio system by hand-fed time steps on a silent device, so positions can be worked
 * out exactly and no sound hardware is needed. Channels belong to whoever holds the returned
 * pointer: the system advances and counts them while they are held.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

namespace {

// At 1000 samples a second, 1.0 s is 1000 zero samples; only the length matters here.
std::shared_ptr<const rd::AudioClip> silence(double seconds) {
    return rd::AudioClip::fromFloat("clip", 1000,
                                    std::vector<float>(static_cast<std::size_t>(seconds * 1000)));
}

TEST(AudioSystem, AdvancesEveryChannelOnTheRealClockWithoutADevice) {
    rd::AudioSystem system(rd::AudioDevice::silent());
    EXPECT_FALSE(system.device().isAudible());
    auto horn = system.createChannel("horn");
    auto engine = system.createChannel("engine");
    horn->setClip(silence(1.0));
    engine->setClip(silence(1.0));
    engine->setLoop(true);
    horn->play();
    engine->play();
    // 90 steps of 1/60 s make 1.5 s: the 1 s horn has ended, and the looping engine is 0.5 s into
    // its second round.
    for (int frame = 0; frame < 90; ++frame)
        system.advance(1.0 / 60.0);
    EXPECT_FALSE(horn->isPlaying());
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_NEAR(engine->position(), 0.5, 1e-6);
}

TEST(AudioSystem, ChannelsLastAsLongAsTheirOwners) {
    rd::AudioSystem system(rd::AudioDevice::silent());
    auto kept = system.createChannel("kept");
    // The returned pointer is discarded, so this channel is gone before the next line counts.
    system.createChannel("dropped at once");
    EXPECT_EQ(system.channelCount(), 1u);
    system.advance(0.1);
    EXPECT_EQ(system.channelCount(), 1u);
    kept.reset();
    EXPECT_EQ(system.channelCount(), 0u);
}

TEST(AudioSystem, ChannelsOutliveTheSystemAsPlainState) {
    std::shared_ptr<rd::AudioChannel> channel;
    {
        rd::AudioSystem system(nullptr); // no device given: silent
        channel = system.createChannel("menu music");
        channel->setClip(silence(2.0));
        channel->play();
        system.advance(0.5);
    }
    channel->advance(0.5);
    EXPECT_NEAR(channel->position(), 1.0, 1e-9);
}

} // namespace
