/*
 * Runs AudioSource components in a loaded scene and checks how their fields, their operations and
 * the active state of their objects show at the audio channel behind each one. Tests move time on
 * with runFor or frames, then read the source or its channel. Expected times follow from the clip
 * lengths, chiefly the 0.25 s coin. The last two tests play nothing themselves: they validate
 * other scenes and read the problems reported.
 */
#include "platform/audio/AudioSource.h"

#include "platform/app/ValidateCommand.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioEngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using rd::AudioSource;

rd::Asset<rd::AudioClip> clipNamed(const char* name) {
    return rd::Asset<rd::AudioClip>::load(name);
}

// The sources of the AudioSources scene: Jingle (coin, plays on awake), Waiting (coin, waits),
// Loop (click, loops, plays on awake), Speaker (no clip, half volume) and Off (coin, plays on
// awake, on an object that starts switched off).
class AudioSourceTest : public EngineFixture {
protected:
    // When a test body starts, the scene is already awake, so Jingle and Loop are playing and
    // Jingle still stands at its beginning.
    void SetUp() override {
        EngineFixture::SetUp();
        load("AudioSources");
    }

    // The path must exist in the active scene, since the result of the search is dereferenced
    // unchecked; the same holds for the component in source().
    rd::GameObject& object(const std::string& path) { return *engine->scenes().activeScene()->find(path); }
    AudioSource& source(const std::string& path) { return *object(path).getComponent<AudioSource>(); }
    rd::AudioSystem& audio() { return rd::AudioEngineSystem::current()->audio(); }
    // Frames of 1/60 s of real time, as many as fit in `seconds`.
    void runFor(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
};

TEST_F(AudioSourceTest, AClipNamedInSceneDataPlaysOnAwakeOnlyWhenAsked) {
    EXPECT_EQ(source("/Jingle").clip.name(), "coin");
    EXPECT_NEAR(source("/Jingle").clip->lengthSeconds(), 0.25, 1e-3);
    EXPECT_TRUE(source("/Jingle").isPlaying());
    EXPECT_TRUE(source("/Waiting").clip);
    EXPECT_FALSE(source("/Waiting").isPlaying());
    EXPECT_FALSE(source("/Off").isPlaying());
    EXPECT_EQ(source("/Off").channel(), nullptr); // never awoken
}

// The expected time is 0.25 divided by pitch: pitch 2 gives 0.125 s and pitch 0.5 gives 0.5 s. The
// time scale does not enter into it, so even at 0 the clip runs on.
struct ClipEnd {
    float timeScale;
    float pitch;
    double seconds; // of real time until the 0.25 s coin ends
};

class AudioSourceEnd : public AudioSourceTest, public ::testing::WithParamInterface<ClipEnd> {};

TEST_P(AudioSourceEnd, PlayingEndsAfterTheClipsLengthInRealTime) {
    const ClipEnd c = GetParam();
    rd::Time::setTimeScale(c.timeScale);
    AudioSource& jingle = source("/Jingle");
    jingle.pitch = c.pitch;
    runFor(c.seconds * 0.8);
    EXPECT_TRUE(jingle.isPlaying());
    // time() counts seconds within the clip, so real time is multiplied by pitch. Rounding repeats
    // what runFor does: for 0.125 s at pitch 2, 0.1 s is 6 frames, and 6 / 60 * 2 puts the clip at
    // 0.2 s.
    EXPECT_NEAR(jingle.time(), std::round(c.seconds * 0.8 * 60) / 60 * c.pitch, 1e-4);
    // Together the two runs last 1.2 times the expected duration, for example 12 and then 6
    // frames, or 0.3 s, for the 0.25 s coin.
    runFor(c.seconds * 0.4);
    EXPECT_FALSE(jingle.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(TimeScaleAndPitch, AudioSourceEnd,
                         ::testing::Values(ClipEnd{1, 1, 0.25}, ClipEnd{0, 1, 0.25}, ClipEnd{1, 2, 0.125},
                                           ClipEnd{0, 0.5f, 0.5}));

TEST_F(AudioSourceTest, ALoopingClipKeepsPlaying) {
    AudioSource& loop = source("/Loop");
    runFor(1.0);
    EXPECT_TRUE(loop.isPlaying());
    // The place wraps at the end of each round instead of adding up, so after a second it is still
    // less than one clip length.
    EXPECT_LT(loop.time(), loop.clip->lengthSeconds());
}

TEST_F(AudioSourceTest, MuteKeepsThePlayingStateAndThePlace) {
    AudioSource& jingle = source("/Jingle");
    jingle.mute = true;
    runFor(0.1);
    EXPECT_TRUE(jingle.isPlaying());
    EXPECT_EQ(jingle.channel()->heardVolume(), 0.0f);
    jingle.mute = false;
    EXPECT_NEAR(jingle.time(), 0.1, 1e-4);
    // No frame runs between clearing mute and this read, so the change has to show at the channel
    // at once.
    EXPECT_EQ(jingle.channel()->heardVolume(), 1.0f);
    runFor(0.2);
    EXPECT_FALSE(jingle.isPlaying()); // ended at 0.25 s, as if never muted
}

// The first coin sounds from 0 to 0.25 s and the second from 0.1 to 0.35 s. At 0.3 s one is left,
// and at 0.4 s none.
TEST_F(AudioSourceTest, ClipsPlayedOnceOverlapAndEndOneByOne) {
    AudioSource& speaker = source("/Speaker");
    speaker.PlayOneShot(clipNamed("coin"));
    runFor(0.1);
    speaker.PlayOneShot(clipNamed("coin"));
    EXPECT_EQ(speaker.channel()->oneShots().size(), 2u);
    EXPECT_FALSE(speaker.isPlaying()); // its own clip does not play
    EXPECT_TRUE(speaker.isSounding());
    runFor(0.2);
    EXPECT_EQ(speaker.channel()->oneShots().size(), 1u);
    runFor(0.1);
    EXPECT_FALSE(speaker.isSounding());
}

TEST_F(AudioSourceTest, AClipPlayedOnceGoesOnTopOfTheOwnClip) {
    AudioSource& waiting = source("/Waiting");
    waiting.Play();
    waiting.PlayOneShot(clipNamed("click"));
    EXPECT_TRUE(waiting.isPlaying());
    EXPECT_EQ(waiting.channel()->oneShots().size(), 1u);
    // Stop ends the overlaid click as well as the source's own clip; isSounding would stay true if
    // either went on.
    waiting.Stop();
    EXPECT_FALSE(waiting.isSounding());
}

TEST_F(AudioSourceTest, PlayStartsFromTheBeginningAlsoWhilePlaying) {
    AudioSource& jingle = source("/Jingle");
    runFor(0.2);
    jingle.Play();
    EXPECT_EQ(jingle.time(), 0.0);
    // 0.4 s have now passed since the scene began, longer than the coin, so it can only still be
    // playing because Play went back to the start.
    runFor(0.2);
    EXPECT_TRUE(jingle.isPlaying());
}

TEST_F(AudioSourceTest, FieldsWrittenAtAnyTimeReachTheChannel) {
    AudioSource& speaker = source("/Speaker");
    EXPECT_EQ(speaker.channel()->volume(), 0.5f); // from scene data
    speaker.volume = 0.3f;
    speaker.pitch = 1.5f;
    speaker.loop = true;
    frames(1);
    EXPECT_EQ(speaker.channel()->volume(), 0.3f);
    EXPECT_EQ(speaker.channel()->pitch(), 1.5f);
    EXPECT_TRUE(speaker.channel()->loop());
    speaker.volume = 2.0f;
    EXPECT_EQ(speaker.channel()->volume(), 1.0f); // heard clamped
    EXPECT_EQ(speaker.volume, 2.0f);              // and read back as written
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
    AudioSource& jingle = source("/Jingle");
    jingle.clip = clipNamed("horn");
    // Assigning a clip stops playback without waiting for a frame, and the new clip stays silent
    // until Play is called.
    EXPECT_FALSE(jingle.isPlaying());
    jingle.Play();
    runFor(1.0);
    EXPECT_TRUE(jingle.isPlaying()); // the 1.6 s horn, not the 0.25 s coin
}

TEST_F(AudioSourceTest, ARefusedSettingIsReportedOnceAndTheLastGoodOneStays) {
    QuietLog quiet;
    AudioSource& speaker = source("/Speaker");
    speaker.volume = std::numeric_limits<float>::quiet_NaN();
    speaker.pitch = 0.0f;
    // Several frames pass with the bad values still in the fields, so a report made per frame
    // would be counted five times instead of once.
    frames(5);
    EXPECT_EQ(speaker.channel()->volume(), 0.5f);
    EXPECT_EQ(speaker.channel()->pitch(), 1.0f);
    EXPECT_EQ(rd::Log::countContaining("/Speaker (AudioSource)': volume is not a number"), 1u);
    EXPECT_EQ(rd::Log::countContaining("/Speaker (AudioSource)': pitch 0 is not above zero"), 1u);
}

TEST_F(AudioSourceTest, SwitchedOffItFallsSilentAndSwitchedOnItPlaysOnAwakeAgain) {
    QuietLog quiet;
    AudioSource& jingle = source("/Jingle");
    runFor(0.1);
    // With a one-shot added to the source's own clip, the isSounding check below covers both being
    // silenced.
    jingle.PlayOneShot(clipNamed("coin"));
    object("/Jingle").setActive(false);
    EXPECT_FALSE(jingle.isSounding());
    jingle.Play();
    EXPECT_FALSE(jingle.isPlaying());
    EXPECT_EQ(
        rd::Log::countContaining("/Jingle (AudioSource): Play is ignored while the source is switched off"),
        1u);
    object("/Jingle").setActive(true);
    EXPECT_TRUE(jingle.isPlaying());
    // Switching on starts the clip afresh; it does not resume at the 0.1 s reached before.
    EXPECT_EQ(jingle.time(), 0.0);

    object("/Off").setActive(true);
    EXPECT_TRUE(source("/Off").isPlaying());
}

TEST_F(AudioSourceTest, DestroyingASourceReleasesItsChannel) {
    // Counts are compared with those taken beforehand, because sources and channels need not match
    // in number: Off is listed as a source but has no channel until it awakes.
    const std::size_t before = audio().channelCount();
    const std::size_t sources = AudioSource::all().size();
    rd::GameObject::destroy(&object("/Jingle"));
    frames(1);
    EXPECT_EQ(audio().channelCount(), before - 1);
    EXPECT_EQ(AudioSource::all().size(), sources - 1);
}

TEST_F(AudioSourceTest, EverySourceIsListedAlsoOnObjectsSwitchedOff) {
    std::vector<std::string> names;
    for (AudioSource* s : AudioSource::all())
        names.push_back(s->gameObject().name());
    // Comparing whole vectors fixes the order as well as the names.
    EXPECT_EQ(names, (std::vector<std::string>{"Jingle", "Waiting", "Loop", "Speaker", "Off"}));
}

TEST_F(AudioSourceTest, ScenesCallItsOperationsByName) {
    AudioSource& speaker = source("/Speaker");
    const rd::TypeInfo& type = speaker.typeInfo();
    // The argument is the clip's name as plain text, which the call turns into the clip to play.
    // Play and Stop take no argument and get an empty value.
    type.findOperation("PlayOneShot")->call(speaker, rd::Value("coin"));
    EXPECT_EQ(speaker.channel()->oneShots().size(), 1u);
    AudioSource& waiting = source("/Waiting");
    type.findOperation("Play")->call(waiting, {});
    EXPECT_TRUE(waiting.isPlaying());
    type.findOperation("Stop")->call(waiting, {});
    EXPECT_FALSE(waiting.isPlaying());
}

TEST_F(AudioSourceTest, AnUnknownClipNameIsAValidateProblemNamingTheFileAndTheField) {
    const auto problems = rd::ValidateCommand::checkScene("AudioUnknownClip");
    // This has to be an ASSERT, as the checks below index the first problem and an empty list has
    // none.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("AudioUnknownClip.json"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("/Horn (AudioSource).clip: no AudioClip named 'no_such_sound'"),
              std::string::npos)
        << problems[0];
}

TEST_F(AudioSourceTest, SettingsThatCannotBeHeardAreValidateProblems) {
    QuietLog quiet;
    const auto problems = rd::ValidateCommand::checkScene("AudioBadSettings");
    // Volume 2 counts as a problem here although a running channel accepts it and clamps it to 1.
    for (const char* expected : {"playOnAwake is set but there is no clip to play",
                                 "volume 2 is outside 0 to 1", "pitch 0 is not above 0 and at most 8"}) {
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find("AudioBadSettings.json: /Music (AudioSource): ") != std::string::npos &&
                   p.find(expected) != std::string::npos;
        });
        EXPECT_TRUE(found) << expected;
    }
    // With each of the three texts found above, a total of three leaves no room for a further
    // problem.
    EXPECT_EQ(problems.size(), 3u);
}

} // namespace
