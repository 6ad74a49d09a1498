/*
 * Plays the LevelRun scene, ends the run through the GameManager and checks what follows: the
 * panel shown, the time scale, the analytics count, the sounds and the objects switched off. A
 * test stores its choice with play, usually steps past the intro, reports an outcome and then runs
 * frames to just before and just after the moment the panel is due. These waits are counted in
 * unscaled time, so they still end while a shown result holds the time scale at 0.
 */
#include "LevelRunFixture.h"
#include "game/track/ChangeAngleFall.h"
#include "game/train/TrainManager.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>
#include <string>

// How the outcomes of a run reach the result panel: the win delays, a failure overriding a
// pending win, objectives and health.
namespace {

class LevelOutcomeTest : public LevelRunFixture {
protected:
    void SetUp() override {
        LevelRunFixture::SetUp();
        // The flag is static and outlives a scene, so it is set to a known value before the career
        // test watches it change.
        ChangeAngleFall::changeAngle = true;
    }
    // Which result panel is up, or "" while none is.
    static std::string panelShown() {
        // The panels are asked in this order, so with two of them up only the first would be
        // reported.
        if (active("/Canvas/WinPanel")) return "win";
        if (active("/Canvas/LosePanel")) return "lose";
        if (active("/Canvas/DistancePanel")) return "distance";
        return "";
    }
    static std::string lastOneShot(const std::string& path) {
        const auto& shots = object(path).getComponent<rd::AudioSource>()->channel()->oneShots();
        // Calling back() on an empty list is undefined, so a source that played nothing gives an
        // empty name, which matches neither "win" nor "lose".
        return shots.empty() ? "" : shots.back().clip->name();
    }
};

// One outcome in one mode. The delay is in seconds, with 0 for a panel that is due at once.
struct DelayCase {
    int mode;
    bool won;
    double delay;
    const char* panel;
    const char* event;
};

TEST_F(LevelOutcomeTest, AWinShowsItsPanelAfterTheModesDelayAndAFailureAtOnce) {
    const DelayCase cases[] = {
        {0, true, 8, "win", "Mode 1 Level 2 Won"},    {1, true, 3, "win", "Mode 2 Level 2 Won"},
        {2, true, 3, "win", "Mode 3 Level 1 Won"},    {0, false, 0, "lose", "Mode 1 Level 2 Lost"},
        {1, false, 0, "lose", "Mode 2 Level 2 Lost"}, {2, false, 0, "distance", "Mode 3 Level 1 Lost"},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.event);
        // The stored mode and level count from 0 and the event names from 1, so mode 0 with level
        // 1 reports "Mode 1 Level 2". The endless mode is expected to report Level 1 although 1 is
        // stored here too.
        play({.mode = c.mode, .level = 1});
        skipIntro();
        c.won ? run().MissionComplete() : run().MissionFailed();
        if (c.delay > 0) {
            // For a delay of 8 s this stops at 7.98 s, two frames short; the 0.03 s below then
            // reach 8.01 s.
            runFor(c.delay - 0.02);
            EXPECT_EQ(panelShown(), "") << "still waiting";
            EXPECT_EQ(rd::Time::timeScale(), 1);
        }
        runFor(0.03);
        EXPECT_EQ(panelShown(), c.panel);
        EXPECT_EQ(rd::Time::timeScale(), 0) << "a shown result freezes the game";
        // No two cases share an event name, so the count is 1 whether or not earlier cases are
        // still counted.
        EXPECT_EQ(events(c.event), 1u);
        EXPECT_EQ(lastOneShot("/Run"), c.won ? "win" : "lose");
        EXPECT_TRUE(object("/Music").getComponent<rd::AudioSource>()->mute);
    }
}

struct OverrideCase {
    int mode;
    double failAfter;
    const char* panel;
};

TEST_F(LevelOutcomeTest, AFailureWhileAWinWaitsTurnsTheRunIntoALoss) {
    // The failures lie 0.1 s either side of the win delay: in mode 0, with its 8 s, one at 7.9 s
    // overrides the win and one at 8.1 s comes too late.
    const OverrideCase cases[] = {{0, 7.9, "lose"}, {0, 8.1, "win"}, {1, 2.9, "lose"}, {1, 3.1, "win"}};
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", failure after " << c.failAfter << " s");
        play({.mode = c.mode});
        const std::string mode = std::to_string(c.mode + 1);
        auto results = [&] {
            return events("Mode " + mode + " Level 1 Won") + events("Mode " + mode + " Level 1 Lost");
        };
        // Two cases share each mode and therefore the same event names, so the test compares with
        // the count before the run.
        const std::size_t before = results();
        skipIntro();
        run().MissionComplete();
        runFor(c.failAfter);
        run().MissionFailed();
        runFor(0.05);
        EXPECT_EQ(panelShown(), c.panel);
        // Even with time running again, the routine that lost the race shows nothing.
        rd::Time::setTimeScale(1);
        // 9 s is longer than the longest win delay of 8 s, so a routine still waiting would have
        // come due by the end.
        runFor(9);
        EXPECT_EQ(panelShown(), c.panel);
        EXPECT_EQ(results(), before + 1);
    }
}

TEST_F(LevelOutcomeTest, ACareerWinBringsTheChaseCameraNearForTheNextLevel) {
    // Racing goes first, while the flag is still true from SetUp; after a career win it would be
    // false already and the check would prove nothing.
    play({.mode = 1});
    run().MissionComplete();
    EXPECT_TRUE(ChangeAngleFall::changeAngle) << "racing leaves the pose";
    play({.mode = 0});
    run().MissionComplete();
    EXPECT_FALSE(ChangeAngleFall::changeAngle);
}

TEST_F(LevelOutcomeTest, AnOutcomeTakesTheRivalOffAndAFailureSilencesTheTrainAndTheVoice) {
    play({.mode = 1, .level = 1});
    skipIntro();
    run().MissionFailed();
    // No frame runs between the call and these checks, so the objects must go off within
    // MissionFailed itself.
    EXPECT_FALSE(active("/Rival"));
    EXPECT_FALSE(active("/Voice"));
    EXPECT_FALSE(active("/Trains/Train0/Sounds"));

    // Loads the scene afresh, because the failure above has left these objects switched off.
    play({.mode = 1, .level = 1});
    skipIntro();
    run().MissionComplete();
    EXPECT_FALSE(active("/Rival"));
    EXPECT_TRUE(active("/Voice"));
}

TEST_F(LevelOutcomeTest, TheThirdOfThreeObjectivesWinsTwoSecondsLater) {
    play({});
    skipIntro();
    const char* markers[] = {"/Markers/First", "/Markers/Second", "/Markers/Third"};
    for (int done = 1; done <= 2; ++done) {
        run().UpdateObjective();
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(active(markers[m]), m == done) << "after " << done << " objectives, " << markers[m];
        EXPECT_EQ(run().activeObjective.get(), &object(markers[done]));
        EXPECT_FALSE(run().gameOver);
    }
    run().UpdateObjective();
    EXPECT_FALSE(active("/Markers/Third"));
    EXPECT_TRUE(run().gameOver);
    // The run is over at once but the panel waits 2 s: nothing at 1.98 s, the win at 2.02 s.
    runFor(1.98);
    EXPECT_EQ(panelShown(), "");
    runFor(0.04);
    EXPECT_EQ(panelShown(), "win");
}

TEST_F(LevelOutcomeTest, HealthRunningOutLosesOnceTwoSecondsLater) {
    play({});
    skipIntro();
    auto& bar = *object("/Canvas/Health").getComponent<rd::Slider>();
    EXPECT_EQ(bar.maxValue, 10);
    run().ReducePlayerHealth(4);
    EXPECT_EQ(bar.value, 6);
    EXPECT_TRUE(active("/Canvas/Controls"));
    run().ReducePlayerHealth(11); // 10 → -5
    // The health keeps its negative value (6 - 11 = -5), while the bar stops at 0.
    EXPECT_EQ(run().playerHealth, -5);
    EXPECT_EQ(bar.value, 0);
    EXPECT_FALSE(active("/Canvas/Controls")) << "the driving controls go at once";
    EXPECT_TRUE(run().gameOver);
    runFor(1);
    // A hit during the wait must not start it again: 1 s and 0.98 s make 1.98 s, and the panel is
    // still due 2 s after the first fatal hit.
    run().ReducePlayerHealth(2);
    EXPECT_EQ(run().playerHealth, -7) << "further damage only lowers the bar";
    runFor(0.98);
    EXPECT_EQ(panelShown(), "");
    runFor(0.04);
    EXPECT_EQ(panelShown(), "lose");
    rd::Time::setTimeScale(1);
    // Longer than the 2 s wait, so a second loss routine started by the later hit would show up as
    // a second event.
    runFor(3);
    EXPECT_EQ(events("Mode 1 Level 1 Lost"), 1u);
}

} // namespace
