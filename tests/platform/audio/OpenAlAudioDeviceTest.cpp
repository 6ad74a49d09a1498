#include "platform/audio/OpenAlAudioDevice.h"

#include "SoundMeasures.h"
#include "WaveOutput.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "support/WaitFor.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace rd::test;

std::shared_ptr<const rd::AudioClip> sine(double hz, float level, double seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = level * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / 44100.0));
    return rd::AudioClip::fromFloat("tone", 44100, std::move(s));
}

// How much sound the wave writer has put in its file so far (mono, 16 bits at 44.1 kHz).
double secondsWritten() {
    std::error_code missing;
    const auto bytes = std::filesystem::file_size(waveOutputFile(), missing);
    return missing ? 0.0 : static_cast<double>(bytes) / (2 * 44100);
}

std::unique_ptr<rd::OpenAlAudioDevice> openWaveDevice() {
    waveOutputFile();
    std::string reason;
    auto device = rd::OpenAlAudioDevice::open({}, reason);
    EXPECT_TRUE(device) << reason;
    return device;
}

// The wave writer plays in real time, so these tests wait on the wall clock for it; they check
// what was heard, never how long anything took.
TEST(OpenAlAudioDevice, PlaysAToneAtTheChannelsPitchAndVolumeAndMuteIsSilence) {
    auto device = openWaveDevice();
    ASSERT_TRUE(device);
    {
        rd::AudioSystem system(std::move(device));
        auto channel = system.createChannel("test tone");
        channel->setClip(sine(440, 0.5f, 1.0));
        channel->setLoop(true);
        channel->setVolume(0.5f);
        channel->setPitch(1.5f); // heard at 660 Hz
        channel->setMute(true);
        channel->play();
        system.advance(0.0);
        // The mixer writes the file on its own thread as the wall clock runs; on a busy machine it
        // catches up late. Wait for what it wrote, never for a fixed while.
        ASSERT_TRUE(waitFor([] { return secondsWritten() >= 0.4; }, pauseBriefly,
                            "0.4 s of the muted tone in the file"));
        channel->setMute(false);
        system.advance(0.4);
        const double unmutedAt = secondsWritten();
        // The mixer may be a file buffer ahead of what the file shows.
        ASSERT_TRUE(waitFor([&] { return secondsWritten() >= unmutedAt + 0.5; }, pauseBriefly,
                            "0.5 s of the unmuted tone in the file"));
        system.advance(0.4);
    } // closing the device finishes the file

    const auto heard = rd::AudioClip::loadWav(waveOutputFile(), "heard");
    ASSERT_TRUE(heard);
    const auto& s = heard->samples();
    const int rate = heard->sampleRate();
    ASSERT_GT(heard->lengthSeconds(), 0.7);
    // Muted: the first 0.3 s are silent although the tone was playing.
    EXPECT_LT(peakOf(std::span(s).first(static_cast<std::size_t>(0.3 * rate))), 1e-3f);
    // Then the tone: at a quarter level (clip 0.5 times volume 0.5) and 1.5 times its pitch.
    const auto onset = std::find_if(s.begin(), s.end(), [](float v) { return std::abs(v) > 0.05f; });
    ASSERT_NE(onset, s.end()) << "the unmuted tone was never heard";
    const auto from = static_cast<std::size_t>(onset - s.begin()) + static_cast<std::size_t>(0.05 * rate);
    const auto length = static_cast<std::size_t>(0.2 * rate);
    ASSERT_LT(from + length, s.size());
    const auto tone = std::span(s).subspan(from, length);
    EXPECT_NEAR(peakOf(tone), 0.25f, 0.02f);
    EXPECT_NEAR(toneFrequency(tone, rate), 660, 5);
}

TEST(OpenAlAudioDevice, GivesBackTheSourcesOfEndedAndReleasedChannels) {
    auto opened = openWaveDevice();
    ASSERT_TRUE(opened);
    rd::OpenAlAudioDevice& device = *opened;
    rd::AudioSystem system(std::move(opened));
    auto music = system.createChannel("music");
    music->setClip(sine(220, 0.1f, 1.0));
    music->setLoop(true);
    music->play();
    auto panel = system.createChannel("reward panel");
    const auto coin = sine(1000, 0.1f, 0.02);
    for (int i = 0; i < 3; ++i)
        panel->playOneShot(coin);
    system.advance(0.0);
    EXPECT_EQ(device.sourcesInUse(), 4u);
    system.advance(0.05); // the coins end on the channel; the device lets them finish
    // The device's mixer runs on its own thread: wait until it has played the coins out.
    EXPECT_TRUE(waitFor([&] { return device.sourcesInUse() == 1u; },
                        [&] {
                            pauseBriefly();
                            system.advance(0.0);
                        },
                        "the device to give back the sources of the ended coins"));
    EXPECT_EQ(device.sourcesInUse(), 1u);
    music.reset();
    system.advance(0.0);
    EXPECT_EQ(device.sourcesInUse(), 0u);
    EXPECT_EQ(system.channelCount(), 1u);
}

TEST(AudioDevice, WithoutASoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    waveOutputFile();
    rd::Log::setEcho(false);
    rd::Log::clearHistory();
    auto device = rd::AudioDevice::open("no such sound card");
    rd::Log::setEcho(true);
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->isAudible());
    EXPECT_EQ(rd::Log::countContaining("Sound is off"), 1u);
    EXPECT_EQ(rd::Log::lines().size(), 1u);
}

TEST(AudioDevice, OpensTheDefaultDeviceWhenThereIsOne) {
    waveOutputFile();
    rd::Log::setEcho(false);
    rd::Log::clearHistory();
    auto device = rd::AudioDevice::open();
    rd::Log::setEcho(true);
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->isAudible());
    EXPECT_EQ(rd::Log::countContaining("Sound plays on"), 1u);
}

} // namespace
