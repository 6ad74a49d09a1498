/*
 * Checks how the throttle drives the speed, the speed display and the engine sound of the train
 * that the preferences choose. The fixture builds slider, label, controller and trains by hand;
 * the last test loads a scene that has them already. Order matters: preferences are written after
 * build() and before the first frame, in which the controller starts, and speeds are set after
 * startAt(), because that first frame still runs with the throttle at the brake. Speeds are then
 * read from the followers after further frames.
 */
#include "game/train/SplineControllerInputRail.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A throttle from -1 to 1, a speed label and a controller with nine trains (entry 8 is the
// endless-mode train), each with one follower off any track, so that only the throttle changes
// its speed. Train 0 has an engine, a horn and brakes.
class SplineControllerInputRailTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        build();
    }
    // Replaces the scene and with it the objects behind the fixture's pointers, so pointers copied
    // earlier must not be used afterwards. It also sets the preferences back to mode 0 and train
    // 0. With fewer than nine trains there is no entry 8 for endless mode.
    void build(std::size_t trains = 9) {
        load("Empty");
        auto& prefs = rd::PreferenceStore::current();
        prefs.setInt("CurrentMode", 0);
        prefs.setInt("currentPlayer", 0);
        throttle = rd::GameObject::create("Throttle").addComponent<rd::Slider>();
        throttle->minValue = -1;
        throttle->setValueWithoutNotify(-1); // the brake, until the test moves it
        speedText = rd::GameObject::create("Speed").addComponent<rd::Label>();
        speedText->text = "-";
        controller = rd::GameObject::create("Controls").addComponent<SplineControllerInputRail>();
        controller->speedSlider = throttle;
        controller->SpeedText = speedText;
        // These pointers belong to the scene that load() has just replaced.
        followers.clear();
        for (std::size_t i = 0; i < trains; ++i) {
            auto* follower =
                rd::GameObject::create("Train " + std::to_string(i)).addComponent<rd::SplineFollower>();
            followers.push_back(follower);
            // The empty braces leave the train without sounds; only train 0 gets some below.
            controller->playerTrain.push_back(Train{{follower}, {}, {}, {}});
        }
        // The sounds go to entry 0, which an empty list does not have.
        if (trains == 0) return;
        engineSound = source("Engine", "engine_diesel", true);
        horn = source("Horn", "horn", false);
        brakes = source("Brakes", "brake", true);
        controller->playerTrain[0].Engine = engineSound;
        controller->playerTrain[0].hornSFX = horn;
        controller->playerTrain[0].Brakes = brakes;
    }
    rd::AudioSource* source(const std::string& name, const std::string& clip, bool loop) {
        auto* s = rd::GameObject::create(name).addComponent<rd::AudioSource>();
        s->clip = rd::Asset<rd::AudioClip>::load(clip);
        s->loop = loop;
        return s;
    }
    // The first frame starts the controller; the throttle is then set as the player holds it.
    void startAt(float value) {
        // The throttle is still at -1 here, so a speed set before this call would be braked in
        // this frame.
        frames(1);
        throttle->setValue(value);
    }
    void frame(double seconds = 0.1) { frames(1, seconds); }

    rd::Slider* throttle = nullptr;
    rd::Label* speedText = nullptr;
    SplineControllerInputRail* controller = nullptr;
    std::vector<rd::SplineFollower*> followers;
    rd::AudioSource* engineSound = nullptr;
    rd::AudioSource* horn = nullptr;
    rd::AudioSource* brakes = nullptr;
};

TEST_F(SplineControllerInputRailTest, TheThrottleSetsAccelerationAndCap) {
    struct Case {
        const char* what;
        float throttle, before, timeScale, after; // one frame of 0.1 s
    };
    // Between brake and centre the listed rises equal 10 * (1 + throttle) per second: at -0.99
    // that is 0.1, so 0.001 becomes 0.011 after 0.1 s. Above the centre they equal 2 * (1 +
    // throttle): 0.2 gives 2.4, and 10 becomes 10.24. The cap is applied after the change and
    // needs no elapsed time, which is why 40 drops to 12.5 even when paused.
    const Case cases[] = {
        {"brake falls by 10 per second", -1, 5, 1, 4},
        {"brake cuts a high speed to 12.5", -1, 40, 1, 12.5f},
        {"brake ends at the floor", -1, 0.5f, 1, 0.001f},
        {"just above the brake creeps at 0.1", -0.99f, 0.001f, 1, 0.011f},
        {"just above the brake is capped at 12.5", -0.99f, 12.5f, 1, 12.5f},
        {"lower quarter at speed 40 drops to 12.5", -0.6f, 40, 1, 12.5f},
        {"-0.5 rises by 5 up to 12.5", -0.5f, 0, 1, 0.5f},
        {"centre rises by 10", 0, 10, 1, 11},
        {"centre is capped at 25", 0, 30, 1, 25},
        {"0.2 rises by 2.4", 0.2f, 10, 1, 10.24f},
        {"0.2 at speed 40 is capped at 30", 0.2f, 40, 1, 30},
        {"full throttle rises by 4", 1, 10, 1, 10.4f},
        {"full throttle is capped at 50", 1, 49.9f, 1, 50},
        {"paused: no change", 0.5f, 10, 0, 10},
        {"paused: no braking", -1, 5, 0, 5},
        {"paused: a lowered cap still cuts", -0.6f, 40, 0, 12.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        startAt(c.throttle);
        followers[0]->speed = c.before;
        // Slowed or stopped only for the measured frame. The scale is global, so it is set back
        // before the next case.
        rd::Time::setTimeScale(c.timeScale);
        frame();
        rd::Time::setTimeScale(1);
        EXPECT_NEAR(followers[0]->speed, c.after, 1e-4);
    }
}

TEST_F(SplineControllerInputRailTest, TheDisplayShowsTheSpeedInKilometresPerHourTruncated) {
    struct Case {
        float speed;
        const char* shown;
    };
    // The speed is multiplied by 3.6 and the fraction dropped: 13.9 gives 50.04, shown as 50, and
    // 0.001 gives 0.0036, shown as 0.
    for (const Case c : {Case{13.9f, "50"}, Case{0.001f, "0"}, Case{12.5f, "45"}, Case{40, "144"}}) {
        SCOPED_TRACE(c.shown);
        build();
        // Full throttle has the highest cap, 50. A lower one could cut the speed of 40 even while
        // time stands still.
        startAt(1);
        followers[0]->speed = c.speed;
        rd::Time::setTimeScale(0); // keeps the speed as it is
        frame();
        rd::Time::setTimeScale(1);
        EXPECT_EQ(speedText->text, c.shown);
        EXPECT_EQ(controller->sp, std::stoi(c.shown));
    }
}

TEST_F(SplineControllerInputRailTest, BrakingFromAnySpeedEndsAtTheFloorShownAsZero) {
    startAt(1);
    followers[0]->speed = 50;
    throttle->setValue(-1);
    // The first frame cuts 50 to 12.5. From there 1 is lost per frame, so the floor is reached 13
    // frames later, well within 30. Without the cut, 50 would take 5 s and these 3 s would be too
    // short.
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_FLOAT_EQ(followers[0]->speed, 0.001f);
    EXPECT_EQ(speedText->text, "0");
}

TEST_F(SplineControllerInputRailTest, EveryFollowerOfTheTrainGetsTheRuleAndTheLastOneIsShown) {
    auto* second = rd::GameObject::create("Second").addComponent<rd::SplineFollower>();
    controller->playerTrain[0].splineController.push_back(second);
    startAt(0);
    followers[0]->speed = 5;
    second->speed = 20;
    frame();
    EXPECT_NEAR(followers[0]->speed, 6, 1e-4);
    EXPECT_NEAR(second->speed, 21, 1e-4);
    // 21 * 3.6 is 75.6, shown as 75. The first follower's 6 would have shown 21.
    EXPECT_EQ(speedText->text, "75");
}

// The follower still exists but no train lists it, so its speed stays at 5 and the label keeps the
// "-" from build(). The engine depends on the throttle alone and starts all the same.
TEST_F(SplineControllerInputRailTest, AnEmptyFollowerListLeavesSpeedsAndDisplayButNotTheEngine) {
    controller->playerTrain[0].splineController.clear();
    startAt(0.5f);
    followers[0]->speed = 5;
    frame();
    EXPECT_EQ(followers[0]->speed, 5);
    EXPECT_EQ(speedText->text, "-");
    EXPECT_TRUE(engineSound->isPlaying());
}

TEST_F(SplineControllerInputRailTest, TheEnginePitchIsThatOfTheBandWhereTheSoundStarted) {
    struct Case {
        float throttle, pitch;
    };
    // The values lie on and beside the edges of the bands. An edge belongs to the band below it:
    // 0.5 sounds like 0.1, 0 like -0.4 and -0.5 like -0.99.
    for (const Case c : {Case{1, 1}, Case{0.6f, 1}, Case{0.5f, 0.89f}, Case{0.1f, 0.89f}, Case{0, 0.75f},
                         Case{-0.4f, 0.75f}, Case{-0.5f, 0.5f}, Case{-0.99f, 0.5f}}) {
        SCOPED_TRACE(c.throttle);
        build();
        startAt(c.throttle);
        frame();
        EXPECT_TRUE(engineSound->isPlaying());
        EXPECT_FLOAT_EQ(engineSound->pitch, c.pitch);
        EXPECT_FLOAT_EQ(engineSound->volume, 0.5f);
    }
}

TEST_F(SplineControllerInputRailTest, SlidingKeepsThePitchUntilTheThrottleTouchesTheBrake) {
    startAt(0.9f);
    frame();
    ASSERT_TRUE(engineSound->isPlaying());
    // Pitch is chosen only when the sound starts. These values lie in the three lower bands, yet
    // the pitch stays at 1 while the sound runs on.
    for (float v : {0.4f, -0.2f, -0.9f}) {
        throttle->setValue(v);
        frame();
        EXPECT_TRUE(engineSound->isPlaying());
        EXPECT_FLOAT_EQ(engineSound->pitch, 1);
    }
    throttle->setValue(-1);
    frame();
    EXPECT_FALSE(engineSound->isPlaying());
    EXPECT_FLOAT_EQ(engineSound->volume, 0.02f);
    // The stop at the brake is what allows a new choice: the sound starts afresh at -0.9 and takes
    // that band's 0.5.
    throttle->setValue(-0.9f);
    frame();
    EXPECT_TRUE(engineSound->isPlaying());
    EXPECT_FLOAT_EQ(engineSound->pitch, 0.5f);
}

TEST_F(SplineControllerInputRailTest, ATrainWithoutAnEngineIsDrivenSilently) {
    // The source itself stays in the scene, so the last check can show that the controller no
    // longer reaches it.
    controller->playerTrain[0].Engine = nullptr;
    startAt(0);
    followers[0]->speed = 5;
    frame();
    EXPECT_NEAR(followers[0]->speed, 6, 1e-4);
    EXPECT_FALSE(engineSound->isPlaying());
}

TEST_F(SplineControllerInputRailTest, TheStoreChoosesTheDrivenTrain) {
    struct Case {
        const char* what;
        int mode, currentPlayer, driven;
    };
    const Case cases[] = {
        {"career drives the chosen train", 0, 3, 3},
        {"racing drives the chosen train", 1, 5, 5},
        {"endless drives entry 8 whatever the choice", 2, 3, 8},
        {"a stored mode of no known kind plays career, with the chosen train", 4, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        rd::PreferenceStore::current().setInt("CurrentMode", c.mode);
        rd::PreferenceStore::current().setInt("currentPlayer", c.currentPlayer);
        startAt(0);
        // At the centre the driven follower gains speed in this frame, while the others must stay
        // at exactly 0.
        frame();
        EXPECT_EQ(controller->player, c.driven);
        for (std::size_t i = 0; i < followers.size(); ++i)
            EXPECT_EQ(followers[i]->speed > 0, static_cast<int>(i) == c.driven) << "train " << i;
    }
}

TEST_F(SplineControllerInputRailTest, AStoredTrainBeyondTheListDrivesTrainZeroWithOneErrorLine) {
    QuietLog quiet;
    // With nine trains the valid entries are 0 to 8, so 9 is the first one beyond the end and -1
    // lies before the start.
    for (int stored : {9, 120, -1}) {
        SCOPED_TRACE(stored);
        build();
        // The log outlives build(), so it is cleared to count the lines of this case alone. Three
        // frames run before the count, and the error may appear in only one of them.
        rd::Log::clearHistory();
        rd::PreferenceStore::current().setInt("currentPlayer", stored);
        startAt(0);
        frame();
        frame();
        EXPECT_EQ(controller->player, 0);
        EXPECT_GT(followers[0]->speed, 0);
        EXPECT_EQ(rd::Log::countContaining("\"currentPlayer\" is " + std::to_string(stored)), 1u);
    }
}

// Unlike a stored train beyond the list, a missing endless train is not replaced by train 0:
// drivenTrain() is null and no follower moves.
TEST_F(SplineControllerInputRailTest, EndlessModeWithoutEntryEightDrivesNothingAndSaysSo) {
    QuietLog quiet;
    build(3);
    rd::PreferenceStore::current().setInt("CurrentMode", 2);
    startAt(0);
    frame();
    frame();
    EXPECT_EQ(controller->drivenTrain(), nullptr);
    for (rd::SplineFollower* f : followers)
        EXPECT_EQ(f->speed, 0);
    EXPECT_EQ(rd::Log::countContaining("no endless-mode train 8"), 1u);
    // Both calls must cope with there being no driven train.
    controller->Honk();
    controller->StopSound();
}

TEST_F(SplineControllerInputRailTest, StartHandsTheRangeToTheThrottle) {
    throttle->minValue = 0;
    throttle->maxValue = 1;
    throttle->setValueWithoutNotify(0);
    // The start takes the upper end from the controller's max and overwrites the 0 to 1 range set
    // on the slider above.
    controller->max = 0.5f;
    frames(1);
    EXPECT_EQ(throttle->minValue, -1);
    EXPECT_EQ(throttle->maxValue, 0.5f);
}

TEST_F(SplineControllerInputRailTest, TheHornPlaysOnceAtATime) {
    startAt(0);
    controller->Honk();
    EXPECT_TRUE(horn->isPlaying());
    // These are frames of the default length, not the 0.1 s of frame().
    frames(30); // half a second into the horn
    const double into = horn->time();
    EXPECT_GT(into, 0.4);
    controller->Honk();
    EXPECT_GE(horn->time(), into); // not started again
}

TEST_F(SplineControllerInputRailTest, ATrainWithoutAHornIgnoresIt) {
    controller->playerTrain[0].hornSFX = nullptr;
    startAt(0);
    controller->Honk();
    EXPECT_FALSE(horn->isPlaying());
}

TEST_F(SplineControllerInputRailTest, BreakMovesTheThrottleToTheBrakeAndTellsItsListeners) {
    std::vector<float> heard;
    // Added before the first frame, so the list also shows that the controller's start notifies
    // nobody. The 0.7 comes from startAt(), the -1 from Break().
    throttle->valueChanged.addListener([&](float v) { heard.push_back(v); });
    startAt(0.7f);
    controller->Break();
    EXPECT_EQ(throttle->value, -1);
    EXPECT_EQ(heard, (std::vector<float>{0.7f, -1}));
}

TEST_F(SplineControllerInputRailTest, StopSoundStopsTheBrakes) {
    startAt(0);
    brakes->Play();
    controller->StopSound();
    EXPECT_FALSE(brakes->isPlaying());
}

TEST_F(SplineControllerInputRailTest, ValidateAsksForTheEndlessTrainAndTheControls) {
    // Runs the type's checks by hand and gathers their messages, without starting the controller.
    auto problemsOf = [](const SplineControllerInputRail& c) {
        std::vector<std::string> problems;
        for (const auto& check : c.typeInfo().allChecks())
            check(c, problems);
        return problems;
    };
    EXPECT_TRUE(problemsOf(*controller).empty());
    // Eight trains are entries 0 to 7, so the endless train is the one missing. The two problems
    // are expected in a fixed order, the label first.
    build(8);
    controller->SpeedText = nullptr;
    const auto problems = problemsOf(*controller);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("SpeedText"), std::string::npos);
    EXPECT_NE(problems[1].find("entry 8"), std::string::npos);
}

TEST_F(SplineControllerInputRailTest, TheControllerOfTheSceneIsTheInstance) {
    EXPECT_EQ(SplineControllerInputRail::instance.get(), controller);
    // Loading replaces the scene, so the controller pointer is stale from here on. The static
    // instance must read as empty and not keep pointing at the old controller.
    load("Empty");
    EXPECT_FALSE(SplineControllerInputRail::instance);
}

} // namespace

namespace {

// Reads a scene's objects by path and builds none itself. The results of find and getComponent are
// dereferenced without a check, so the path and the component must exist in the loaded scene.
class ThrottleSceneTest : public EngineFixture {
protected:
    rd::GameObject& object(const std::string& path) { return *engine->scenes().activeScene()->find(path); }
    rd::SplineFollower& follower(const std::string& path) {
        return *object(path).getComponent<rd::SplineFollower>();
    }
};

// The ThrottleTrains scene: the throttle at full, train 0 with an engine, entry 8 for endless.
TEST_F(ThrottleSceneTest, TheSceneNamesEachTrainsFollowersAndSounds) {
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        // Written before the load, so that it is in place when the scene's controller starts.
        rd::PreferenceStore::current().setInt("CurrentMode", mode);
        load("ThrottleTrains");
        const auto& controller = *object("/Controls").getComponent<SplineControllerInputRail>();
        std::vector<std::string> problems;
        for (const auto& check : controller.typeInfo().allChecks())
            check(controller, problems);
        EXPECT_TRUE(problems.empty());
        // One second at full throttle, which adds 4 per second, brings the speed from 0 to about
        // 4; the limit of 3.9 leaves some room.
        frames(60);
        const bool endless = mode == 2;
        EXPECT_GT(follower(endless ? "/Endless" : "/Loco").speed, 3.9f);
        EXPECT_EQ(follower(endless ? "/Loco" : "/Endless").speed, 0);
        // The engine belongs to train 0, so in endless mode it must stay silent although the
        // throttle is at full.
        EXPECT_EQ(object("/Engine").getComponent<rd::AudioSource>()->isPlaying(), !endless);
    }
}

} // namespace
