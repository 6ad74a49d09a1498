/*
 * Checks how the engine brings its audio system up and keeps it moving. Each test builds an
 * engine, headless or windowed, which makes an audio system available through current(). One pair
 * of tests compares the output device and the log in both modes; the last follows a source's
 * channel through a frame.
 */
#include "platform/audio/AudioEngineSystem.h"

#include "WaveOutput.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<rd::Engine> engineWith(bool headless) {
    rd::EngineOptions options;
    options.assetsDir = RAILDRIVE_TEST_FIXTURES;
    options.useDataDir = false;
    options.headless = headless;
    return std::make_unique<rd::Engine>(options);
}

TEST(AudioEngineSystem, AHeadlessRunIsSilentAndSaysNothingAboutIt) {
    // Cleared before the engine is built, because messages about the sound output would be written
    // during its construction.
    rd::Log::clearHistory();
    auto engine = engineWith(true);
    auto* audio = rd::AudioEngineSystem::current();
    ASSERT_TRUE(audio);
    EXPECT_FALSE(audio->audio().device().isAudible());
    EXPECT_EQ(rd::Log::countContaining("Sound"), 0u);
}

TEST(AudioEngineSystem, AWindowedRunPlaysOnTheSoundOutput) {
    rd::test::waveOutputFile(); // OpenAL writes a file instead of sounding through the speakers
    rd::Log::clearHistory();
    auto engine = engineWith(false);
    auto* audio = rd::AudioEngineSystem::current();
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->audio().device().isAudible());
    EXPECT_EQ(rd::Log::countContaining("Sound plays on"), 1u);
}

TEST(AudioEngineSystem, ChannelsOfSourcesMoveOnAtTheEndOfEachFrame) {
    auto engine = engineWith(true);
    auto& object = rd::GameObject::create("Whistle");
    auto* source = object.addComponent<rd::AudioSource>();
    source->clip = rd::Asset<rd::AudioClip>::load("signal");
    source->Play();
    // Playing the source gives it a channel even in a headless run, so its time can still advance
    // without a sound output.
    EXPECT_EQ(rd::AudioEngineSystem::current()->audio().channelCount(), 1u);
    // Nothing here advances the channel by hand: the engine's frame of 0.1 s must do it.
    engine->frame(0.1);
    EXPECT_NEAR(source->time(), 0.1, 1e-6);
}

} // namespace
