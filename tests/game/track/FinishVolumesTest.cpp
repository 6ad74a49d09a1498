/*
 * Sends tagged bodies into the volumes that end a run and checks which panel, if any, comes up in
 * each mode. In most tests the volume stands aside from the tracks and a stray body is moved into
 * it, so the tag alone decides the outcome; two tests let real trains arrive under their own
 * power. The checks must wait for the result's own delay: a career win takes 8 seconds, a loss
 * shows at once. Once a result shows, the game is frozen.
 */
#include "TrackLevelFixture.h"
#include "game/run/GameManager.h"
#include "game/track/LevelComplete.h"
#include "game/track/LevelCompleteScript.h"
#include "game/track/LevelFail.h"
#include "game/track/LevelWinScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/spline/Spline.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>
#include <vector>

// The finish and fail volumes: which outcome each one reports for which body in which mode.
namespace {

class FinishVolumesTest : public TrackLevelFixture {
protected:
    // Off every track, so that only the body that the test puts there enters it.
    static constexpr rd::Vec3 kAside{-60, 0, 300};

    // The endless train has its followers spread over its child objects, so putting it on another
    // track means changing each of them.
    std::vector<rd::SplineFollower*> endlessTrainFollowers() {
        return object("/Trains/FreeTrain").getComponentsInChildren<rd::SplineFollower>();
    }
    // As if the endless train had taken a branch: its followers ride the siding.
    void sendEndlessTrainToTheSiding() {
        for (rd::SplineFollower* follower : endlessTrainFollowers())
            follower->setSpline(&component<rd::Spline>("/Siding"));
    }
    // Puts a body with the tag into the volume at kAside and waits long enough for the slowest
    // result (a career win, 8 s) to show.
    void enterAside(const std::string& tag) {
        rd::GameObject& body = strayBody(tag);
        runFor(0.5);
        body.transform().setPosition(kAside);
        runFor(9);
    }
};

// Shared by the plain and the scripted finish: `tag` is that of the body that enters, `panel` the
// result expected after the longest delay.
struct FinishCase {
    int mode;
    const char* tag;
    const char* panel;
};

// A plain finish judges by tag and mode together: the same rival body that loses a career or
// racing level has no result in endless mode.
TEST_F(FinishVolumesTest, AFinishWinsForThePlayerAndLosesForTheRivalExceptInEndlessMode) {
    const FinishCase cases[] = {
        {kCareer, "Player", "win"}, {kCareer, "Train AI", "lose"}, {kCareer, "Untagged", ""},
        {kRacing, "Player", "win"}, {kRacing, "Train AI", "lose"}, {kEndless, "Player", ""},
        {kEndless, "Train AI", ""}, {kEndless, "Untagged", ""},
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.tag);
        play(c.mode);
        volume<LevelComplete>("Untagged", kAside);
        enterAside(c.tag);
        EXPECT_EQ(panelShown(), c.panel);
        EXPECT_EQ(rd::Log::countContaining("/" + std::string(c.tag) + " body (BoxCollider)"), 0u)
            << "an entering collider is not written to the log";
    }
}

TEST_F(FinishVolumesTest, InEndlessModeWhateverEntersPutsTheEndlessTrainBackOnTheFirstTrack) {
    for (const char* tag : {"Player", "Train AI", "Untagged"}) {
        SCOPED_TRACE(tag);
        play(kEndless);
        volume<LevelComplete>("Untagged", kAside);
        // Moved off the main line first; otherwise finding the followers on /Line at the end would
        // prove nothing about the volume.
        sendEndlessTrainToTheSiding();
        enterAside(tag);
        for (rd::SplineFollower* follower : endlessTrainFollowers())
            EXPECT_EQ(follower->spline.get(), &component<rd::Spline>("/Line"));
        // A result would have frozen the game, so a time scale of 1 shows that the volume only
        // moved the train.
        EXPECT_EQ(rd::Time::timeScale(), 1) << "the run goes on";
    }
}

TEST_F(FinishVolumesTest, InRacingTheRivalReachingTheFinishFirstLosesTheLevelAtOnce) {
    play(kRacing);
    GameManager::instance->StartLevel();
    // Across both tracks: the rival starts at 7.5 s (the mission started at once) at 30 units
    // a second, the player's train runs from the start at 12.5.
    volume<LevelComplete>("Untagged", {3, 0, 300}, {14, 6, 2});
    // Its position is the middle of the body, so the check below adds 5 to get the front. The
    // accepted range for the front, 298.9 to 300.3, begins just short of the volume's near face at
    // 299.
    rd::GameObject& rival = object("/Levels/Racing/Level0/Rival/Car/Body");
    ASSERT_TRUE(runUntil([] { return panelShown() != ""; }));
    EXPECT_EQ(panelShown(), "lose");
    // The loss froze the game within a frame of the rival's front reaching the volume at 299.
    EXPECT_NEAR(rival.transform().position().z + 5, 299.6f, 0.7f);
    // From about 20 the player's front needs some 22 seconds to reach 299 at 12.5 units a second.
    // The rival, starting at 7.5 seconds, could cover over 400 units in that time, so it arrives
    // first.
    EXPECT_LT(trainFront(kRacing), 290) << "the player's train is still on its way";
    EXPECT_FALSE(active("/Levels/Racing/Level0/Rival")) << "the rival goes with the loss";
}

// Unlike the plain finish, this one does not turn a rival's arrival into a loss; the rival case
// must stay without any result.
TEST_F(FinishVolumesTest, TheScriptedFinishWinsOnlyForThePlayersTrain) {
    const FinishCase cases[] = {
        {kCareer, "Player", "win"}, {kCareer, "Train AI", ""}, {kRacing, "Player", "win"}};
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.tag);
        play(c.mode);
        volume<LevelCompleteScript>("Untagged", kAside);
        enterAside(c.tag);
        EXPECT_EQ(panelShown(), c.panel);
        EXPECT_EQ(logLines("Level Complete Working"), 0u);
    }
}

TEST_F(FinishVolumesTest, TheBrakingFinishLeavesTheThrottleAtTheBrakeWithTheFormerValueShown) {
    play(kCareer);
    auto& finish = volume<LevelWinScript>("Untagged", {0, 0, 60}, {4, 6, 2});
    auto& throttle = component<rd::Slider>("/Canvas/Throttle");
    auto& shown = component<rd::Slider>("/Canvas/Slider2");
    // The second slider is hidden until the train enters, so its appearance marks the moment of
    // entry.
    ASSERT_TRUE(runUntil([&] { return active("/Canvas/Slider2"); }));

    EXPECT_EQ(logLines("Level Complete Working"), 0u);
    // The throttle stands at -0.6 before the finish. Entry keeps that value in `temp`, shows it on
    // the second slider and pulls the real throttle to -1, so the player sees the old setting
    // while the train brakes.
    EXPECT_FLOAT_EQ(finish.temp, -0.6f);
    EXPECT_EQ(throttle.value, -1);
    EXPECT_FLOAT_EQ(shown.value, -0.6f);
    EXPECT_FALSE(active("/Canvas/Throttle/Handle"));
    EXPECT_TRUE(component<rd::AudioSource>("/Trains/Train0/BrakeSound").isPlaying());
    EXPECT_TRUE(active("/Trains/Train0/Smoke"));

    // Just past the 8 seconds of a career win, counted from the moment of entry.
    runFor(8.1);
    EXPECT_EQ(panelShown(), "win");
    EXPECT_EQ(throttle.value, -1) << "nothing gives the throttle back";
    EXPECT_FLOAT_EQ(shown.value, -0.6f);
    // Braking ends at a floor of 0.001 and not at zero, which is why the speed is compared with
    // that number.
    EXPECT_FLOAT_EQ(trainBody(kCareer).getComponent<rd::SplineFollower>()->speed, 0.001f)
        << "the train has braked to a crawl";
}

TEST_F(FinishVolumesTest, TheBrakingFinishIgnoresOtherTrainsAndCanSwitchEveryTrackOff) {
    play(kCareer);
    auto& finish = volume<LevelWinScript>("Untagged", kAside);
    enterAside("Train AI");
    // By now more than 9 seconds have passed, so a win wrongly started by the rival would have
    // shown. The throttle still has its starting value.
    EXPECT_EQ(component<rd::Slider>("/Canvas/Throttle").value, -0.6f);
    EXPECT_FALSE(active("/Canvas/Slider2"));
    EXPECT_EQ(panelShown(), "");

    // Called by its registered name through the type data, with no arguments, so the name must
    // match the registration letter for letter, odd spelling included.
    finish.typeInfo().findOperation("DisableSupline")->call(finish, {});
    EXPECT_FALSE(active("/Line"));
    EXPECT_FALSE(active("/Siding"));
}

struct FailCase {
    int mode;
    const char* tag;
    const char* panel;
};

// In endless mode the same loss brings up the distance panel in place of the lose panel.
TEST_F(FinishVolumesTest, AFailVolumeLosesTheRunForThePlayersTrainOnly) {
    const FailCase cases[] = {
        {kCareer, "Player", "lose"}, {kRacing, "Player", "lose"}, {kEndless, "Player", "distance"},
        {kCareer, "Train AI", ""},   {kEndless, "Untagged", ""},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.tag);
        play(c.mode);
        volume<LevelFail>("Untagged", kAside);
        rd::GameObject& body = strayBody(c.tag);
        runFor(0.5);
        body.transform().setPosition(kAside);
        // A few frames are enough, as a fail volume has no delay, unlike a crash or a win.
        runFor(0.06);
        EXPECT_EQ(panelShown(), c.panel) << "a loss shows at once";
        EXPECT_EQ(logLines(c.tag), 0u) << "the body's tag is not written to the log";
    }
}

} // namespace
