/*
 * Checks how two components set the volume of an AudioSource from stored preferences. Sounds
 * passes on the music or effects setting and caps music at 0.2 in the scene "GamePlay";
 * TrainSounds treats the effects setting as a switch and picks a fixed level. A volume test loads
 * a scene, writes the preferences, puts a source and the component on one object, runs a frame and
 * reads the volume.
 */
#include "game/train/Sounds.h"

#include "game/train/TrainSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

#include <ostream>
#include <string>

namespace {

// A source on an object of its own, at a volume that no setting gives, so that a source the
// component leaves alone shows it.
constexpr float kUntouched = 0.66f;

// Call this before adding the component under test, so that the source is already there when the
// component first runs.
rd::AudioSource& sourceOn(rd::GameObject& object) {
    auto* source = object.addComponent<rd::AudioSource>();
    source->volume = kUntouched;
    return *source;
}

// The scene is part of the case because the cap on music depends on it. A heard value of
// kUntouched means that the component must not have written the volume.
struct VolumeCase {
    const char* name;
    const char* scene;
    bool isMusic;
    bool isSound;
    float musicSetting;
    float soundSetting;
    float heard;
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundsVolume : public EngineFixture, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundsVolume, FollowsTheSettingOfItsKind) {
    const VolumeCase& c = GetParam();
    load(c.scene);
    engine->prefs().setFloat("MusicVolume", c.musicSetting);
    engine->prefs().setFloat("SoundVolume", c.soundSetting);
    rd::GameObject& object = rd::GameObject::create("Speaker");
    rd::AudioSource& source = sourceOn(object);
    auto* sounds = object.addComponent<Sounds>();
    // The flags are set after the component is added but before the frame that first applies them.
    sounds->is_music = c.isMusic;
    sounds->is_sound = c.isSound;
    frames(1);
    EXPECT_FLOAT_EQ(source.volume, c.heard);
}

// In "GamePlay" a music setting of 0.8 comes out as 0.2, while 0.1 is under the cap and stays 0.1;
// in "Empty" 0.8 passes unchanged. With both flags set the music setting decides: 0.3 is heard,
// not 0.9.
INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundsVolume,
    ::testing::Values(VolumeCase{"GameplayMusicIsCappedAtOneFifth", "GamePlay", true, false, 0.8f, 1, 0.2f},
                      VolumeCase{"MenuMusicIsNotCapped", "Empty", true, false, 0.8f, 1, 0.8f},
                      VolumeCase{"GameplayMusicAtTheCapItself", "GamePlay", true, false, 0.2f, 1, 0.2f},
                      VolumeCase{"QuietGameplayMusicStaysQuiet", "GamePlay", true, false, 0.1f, 1, 0.1f},
                      VolumeCase{"QuietMenuMusicStaysQuiet", "Empty", true, false, 0.1f, 1, 0.1f},
                      VolumeCase{"GameplayEffectsAreNotCapped", "GamePlay", false, true, 0.1f, 0.8f, 0.8f},
                      VolumeCase{"MusicWinsOverEffects", "Empty", true, true, 0.3f, 0.9f, 0.3f},
                      VolumeCase{"NeitherKindIsLeftAlone", "GamePlay", false, false, 0.3f, 0.9f, kUntouched},
                      VolumeCase{"UnsetSettingsSilence", "Empty", true, false, 0.0f, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

class SoundsTest : public EngineFixture {};

TEST_F(SoundsTest, AChangedSettingIsHeardInTheNextFrame) {
    load("GamePlay");
    engine->prefs().setFloat("SoundVolume", 0.4f);
    rd::GameObject& object = rd::GameObject::create("Horn");
    rd::AudioSource& source = sourceOn(object);
    object.addComponent<Sounds>()->is_sound = true;
    frames(1);
    EXPECT_FLOAT_EQ(source.volume, 0.4f);
    // Only the store changes here and the component is not told, so it must read the setting again
    // in each frame and not just at its start.
    engine->prefs().setFloat("SoundVolume", 0.9f);
    frames(1);
    EXPECT_FLOAT_EQ(source.volume, 0.9f);
}

TEST_F(SoundsTest, AnObjectWithoutASourceIsLeftAlone) {
    load("GamePlay");
    rd::GameObject::create("Mute").addComponent<Sounds>()->is_music = true;
    // Cleared after loading, so that only lines written during the two frames count. A missing
    // source must not even cause a warning.
    rd::Log::clearHistory();
    frames(2);
    EXPECT_TRUE(rd::Log::lines().empty());
}

// Only silence depends on the size of soundSetting. Otherwise currentPlayer decides the level, and
// currentMode is varied to show that it has no effect.
struct TrainVolumeCase {
    const char* name;
    float soundSetting;
    int currentPlayer;
    int currentMode;
    float heard;
};

void PrintTo(const TrainVolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class TrainSoundsVolume : public EngineFixture, public ::testing::WithParamInterface<TrainVolumeCase> {};

TEST_P(TrainSoundsVolume, DependsOnWhetherEffectsAreOnAndOnTheTrain) {
    const TrainVolumeCase& c = GetParam();
    load("GamePlay");
    engine->prefs().setFloat("SoundVolume", c.soundSetting);
    engine->prefs().setInt("currentPlayer", c.currentPlayer);
    engine->prefs().setInt("CurrentMode", c.currentMode);
    rd::GameObject& object = rd::GameObject::create("Rumble");
    rd::AudioSource& source = sourceOn(object);
    object.addComponent<TrainSounds>();
    frames(1);
    EXPECT_FLOAT_EQ(source.volume, c.heard);
}

// Settings of 0.01 and 1 both give 0.5, so the setting does not scale the volume. Zero is decided
// before the train: train 3 is then silent and not at 0.2. Its neighbour, train 4, gets the usual
// 0.5.
INSTANTIATE_TEST_SUITE_P(TrainSounds, TrainSoundsVolume,
                         ::testing::Values(TrainVolumeCase{"EffectsOffSilence", 0, 0, 0, 0},
                                           TrainVolumeCase{"EffectsOffSilenceTrainThreeToo", 0, 3, 0, 0},
                                           TrainVolumeCase{"AFaintSettingGivesHalf", 0.01f, 0, 0, 0.5f},
                                           TrainVolumeCase{"AFullSettingGivesHalf", 1, 5, 1, 0.5f},
                                           TrainVolumeCase{"TrainThreeIsQuieter", 0.7f, 3, 0, 0.2f},
                                           TrainVolumeCase{"TrainThreeIsQuieterInEndlessToo", 0.7f, 3, 2,
                                                           0.2f},
                                           TrainVolumeCase{"TrainFourIsNot", 0.7f, 4, 0, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
