/*
 * Starts the result routine of a level and then reads back what it left behind: the panel that is
 * up, the labels, the stored coins and unlocked levels, the sounds, the logged events and the time
 * scale. Preferences are the input and much of the output, so a test writes them before it enters
 * the level and reads them after the result. Most tests go through a helper that holds the clock
 * and starts the routine without a wait. The others start it through the level controller or with
 * a wait of their own, to check how results that overlap are settled.
 */
#include "LevelInterfaceFixture.h"
#include "game/train/TrainManager.h"
#include "game/ui/Timer.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

// The result of a run: one panel per scene, the coins of a win, the unlocking of the next
// level, the distance panel of endless mode, the analytics event, and the next-level button.
namespace {

class GameOverTest : public LevelInterfaceFixture {
protected:
    static int pref(const char* key) { return rd::PreferenceStore::current().getInt(key); }
    static void setPref(const char* key, int value) { rd::PreferenceStore::current().setInt(key, value); }

    // Shows the result at once, as the level controller starts it, with the clock at `clock`
    // and held there.
    void finish(bool won, int clock) {
        // The clock is stopped before it is written, so the frame that runs the routine still sees
        // this exact value; the time bonus hangs on it, and 179 and 180 give different rewards.
        ui().TimerPaused = true;
        ui().Totaltime = clock;
        // The second argument is the wait in seconds before the result shows. With 0 the single
        // frame below is enough for the panel to be up.
        run().startRoutine(ui().GameOverUI(won, 0));
        frames(1, kStep);
    }
};

// A win pays 500 coins plus 100 for each level index, and 100 more when the clock is below 180.
// The level after the one played opens if the level played is the highest unlocked one and is not
// the last.
struct WinCase {
    const char* name;
    int mode;
    int level;
    int clock;
    // The highest unlocked level, counted from 0 like `level`.
    int unlockedBefore;
    int timeBonus;
    int levelBonus;
    int unlockedAfter;
    bool nextShown;
};

TEST_F(GameOverTest, AWinPaysTheRewardOnceAndOpensOnlyTheNextLevel) {
    // Traced for the first row: 150 is below 180, so the time bonus is 100; level 2 gives 500 + 2
    // * 100 = 700; the purse goes from 1000 to 1800; level 2 equals the stored 2, which becomes 3.
    const WinCase cases[] = {
        {"career level 2 at 150 s opens level 3", 0, 2, 150, 2, 100, 700, 3, true},
        {"career level 2 at 180 s has no time bonus", 0, 2, 180, 2, 0, 700, 3, true},
        {"career level 0 below 180 s", 0, 0, 179, 0, 100, 500, 1, true},
        {"an older career level opens nothing", 0, 4, 100, 6, 100, 900, 6, true},
        {"the highest career level opens the next", 0, 6, 100, 6, 100, 1100, 7, true},
        {"racing level 19 opens nothing and has no next", 1, 19, 100, 19, 100, 2400, 19, false},
        {"an older racing level opens nothing", 1, 1, 100, 5, 100, 600, 5, true},
    };
    // Indexed by mode, 0 for career and 1 for racing, so `1 - c.mode` is the other one. A row with
    // the endless mode would read past the end.
    const char* unlockKeys[] = {"UnlockedLevels", "UnlockedLevels2"};
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        setPref("Coins", 1000);
        // Both keys are cleared because the previous row may have raised one of them, and the
        // check on the other mode expects exactly 0.
        setPref("UnlockedLevels", 0);
        setPref("UnlockedLevels2", 0);
        setPref(unlockKeys[c.mode], c.unlockedBefore);
        enter({.mode = c.mode, .level = c.level});
        skipIntro();
        finish(true, c.clock);
        EXPECT_EQ(panelShown(), "win");
        // Read before the counter has run, so the whole reward must already be in the purse; the
        // second reading below shows that counting adds nothing.
        EXPECT_EQ(coins(), 1000 + c.timeBonus + c.levelBonus);
        EXPECT_EQ(pref(unlockKeys[c.mode]), c.unlockedAfter);
        EXPECT_EQ(pref(unlockKeys[1 - c.mode]), 0) << "the other mode keeps its levels";
        EXPECT_EQ(active("/Canvas/WinPanel/Next"), c.nextShown);

        runFor(0.6); // the panel's counter has finished
        EXPECT_EQ(text("/Canvas/WinPanel/TimeReward"), std::to_string(c.timeBonus));
        EXPECT_EQ(text("/Canvas/WinPanel/LevelReward"), std::to_string(c.levelBonus));
        EXPECT_EQ(text("/Canvas/WinPanel/TotalReward"), std::to_string(c.timeBonus + c.levelBonus));
        EXPECT_EQ(coins(), 1000 + c.timeBonus + c.levelBonus)
            << "the counter shows the reward, never pays it";
    }
}

TEST_F(GameOverTest, ALossPaysNothingAndShowsZeroes) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        setPref("Coins", 1000);
        enter({.mode = mode, .level = 3});
        // A clock of 100 would earn the time bonus on a win, so the zeroes come from the loss and
        // not from a slow run.
        finish(false, 100);
        EXPECT_EQ(panelShown(), "lose");
        EXPECT_EQ(coins(), 1000);
        for (const char* label : {"TimeReward", "LevelReward", "TotalReward"})
            EXPECT_EQ(text(std::string("/Canvas/LosePanel/") + label), "0");
    }
}

TEST_F(GameOverTest, AnEndlessRunShowsItsDistanceAndTheBest) {
    setPref("Coins", 1000);
    setPref("DistanceTravel", 12);
    setPref("MaxDistanceMetres", 40);
    setPref("MaxDistance", 900); // the earlier frame tally's best: no longer shown
    enter({.mode = 2, .level = 5});
    // Cleared after the level has started, so the count below covers the result alone.
    rd::Log::clearHistory();
    finish(false, 100);
    EXPECT_EQ(panelShown(), "distance");
    EXPECT_EQ(text("/Canvas/DistancePanel/Travel"), "12 m");
    EXPECT_EQ(text("/Canvas/DistancePanel/Best"), "40 m");
    EXPECT_EQ(rd::Log::countContaining("Distance Travel:12"), 1u);
    EXPECT_EQ(coins(), 1000);
}

// The event counts modes and levels from 1: mode 0 with level 4 is reported as "Mode 1 Level 5".
// Endless mode is reported as level 1 whatever level is stored.
struct EffectCase {
    int mode;
    int level;
    bool won;
    const char* sound;
    const char* event;
};

TEST_F(GameOverTest, AShownResultSoundsMutesFreezesAndTellsAnalytics) {
    const EffectCase cases[] = {{0, 4, false, "lose", "Mode 1 Level 5 Lost"},
                                {1, 2, true, "win", "Mode 2 Level 3 Won"},
                                {2, 5, false, "lose", "Mode 3 Level 1 Lost"}};
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.event);
        enter({.mode = c.mode, .level = c.level});
        skipIntro();
        // Started directly and not through `finish`, which would pause the clock. Here the clock
        // has to stand still because the game is frozen, or the comparison at the end would prove
        // nothing.
        run().startRoutine(ui().GameOverUI(c.won, 0));
        const auto heard = oneShotsDuring("/Run", 0.05);
        EXPECT_EQ(heard, std::vector<std::string>{c.sound});
        EXPECT_EQ(events(c.event), 1u);
        EXPECT_TRUE(source("/Music").mute);
        EXPECT_TRUE(source("/Horn").mute);
        EXPECT_EQ(rd::Time::timeScale(), 0);
        EXPECT_EQ(run().activePlayer->getComponent<TrainManager>()->Sounds->activeSelf(), !c.won)
            << "a win silences the train";
        const int clock = ui().Totaltime;
        runFor(5);
        EXPECT_EQ(ui().Totaltime, clock) << "the clock stops with the game";
    }
}

TEST_F(GameOverTest, TheCountdownAndACrashInTheSameSecondShowOneLoss) {
    enter({});
    skipIntro();
    run().DeactiveMissionDialog();
    // The crash comes first, and the countdown runs out in the frame in which its result is due.
    object("/Run").getComponent<Timer>()->StartTimer(0.005f);
    run().MissionFailed();
    // Listening goes on for a full second, so a second result would be heard as another "lose" and
    // counted as another event.
    const auto heard = oneShotsDuring("/Run", 1);
    EXPECT_EQ(panelShown(), "lose");
    EXPECT_EQ(heard, std::vector<std::string>{"lose"});
    EXPECT_EQ(events("Mode 1 Level 1 Lost"), 1u);
    EXPECT_TRUE(object("/Run").getComponent<Timer>()->stop) << "the countdown ran out all the same";
}

TEST_F(GameOverTest, OnlyTheFirstResultRoutineToFinishItsWaitShowsAPanel) {
    enter({});
    skipIntro();
    run().MissionComplete(); // career: 8 s
    runFor(1);
    // The win is due 8 s after the start. This loss begins at 1 s with a wait of 2 s, so it is due
    // at 3 s and overtakes the win.
    run().startRoutine(ui().GameOverUI(false, 2));
    runFor(2.05);
    EXPECT_EQ(panelShown(), "lose");
    rd::Time::setTimeScale(1); // even with the game running again the win shows nothing
    // Six more seconds take the win's wait from about 3 s past its 8 s, so its routine does come
    // to its end and has to find that a result is already shown.
    runFor(6);
    EXPECT_EQ(panelShown(), "lose");
    EXPECT_EQ(events("Mode 1 Level 1 Won"), 0u);
}

TEST_F(GameOverTest, TheNextLevelButtonLoadsTheFollowingLevelOnceForADoubleTap) {
    enter({.mode = 0, .level = 7});
    finish(true, 100);
    ui().NextLevel();
    // Once the first press has begun the load, the later presses must change nothing: a second
    // step would store 9 instead of 8.
    ui().NextLevel();
    ui().Restart();
    EXPECT_EQ(pref("CurrentLevel"), 8);
    EXPECT_TRUE(active("/Canvas/LoadingPanel"));
    ASSERT_TRUE(ui().asyncOperation);
    EXPECT_EQ(ui().asyncOperation->sceneName(), "GamePlay");
    ASSERT_TRUE(framesUntilLoaded(ui().asyncOperation, kStep));
    EXPECT_EQ(rd::SceneManager::current().activeSceneName(), "GamePlay");
    EXPECT_EQ(pref("CurrentLevel"), 8);
}

TEST_F(GameOverTest, UnlockingNeverGoesPastTheLastLevel) {
    setPref("UnlockedLevels", 19);
    enter({.mode = 0, .level = 19});
    // Called without a win, to test the limit by itself: levels run from 0 to 19, so 19 must not
    // become 20.
    ui().UnlockLevel();
    EXPECT_EQ(pref("UnlockedLevels"), 19);
}

TEST_F(GameOverTest, EndlessUnlocksNothing) {
    setPref("UnlockedLevels", 3);
    setPref("UnlockedLevels2", 3);
    enter({.mode = 2, .level = 3});
    // Endless mode has no unlock key of its own. Level 3 equals both stored values, so a mix-up
    // with either mode would raise one to 4.
    ui().UnlockLevel();
    EXPECT_EQ(pref("UnlockedLevels"), 3);
    EXPECT_EQ(pref("UnlockedLevels2"), 3);
}

TEST_F(GameOverTest, AStoredLevelOutsideTheModeCountsAsTheFirst) {
    setPref("Coins", 0);
    setPref("UnlockedLevels", 57);
    QuietLog quiet;
    enter({.mode = 0, .level = 57});
    EXPECT_EQ(text("/Canvas/LevelBg/Level"), "1");
    // At 200 there is no time bonus, so the 500 coins are the reward of level 0 alone, which shows
    // that 57 was replaced by the first level.
    finish(true, 200);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(pref("UnlockedLevels"), 57) << "a level that cannot be won opens nothing";
    EXPECT_EQ(rd::Log::countContaining("\"CurrentLevel\" holds 57"), 1u) << "one line for the whole level";
}

TEST_F(GameOverTest, AStoredModeOutsideTheGameCountsAsCareer) {
    QuietLog quiet;
    enter({.mode = 7, .level = 2});
    EXPECT_TRUE(active("/Canvas/LevelBg"));
    finish(false, 100);
    // "lose" and not "distance" shows that the unknown mode is treated as career here too.
    EXPECT_EQ(panelShown(), "lose");
    EXPECT_EQ(rd::Log::countContaining("\"CurrentMode\" holds 7"), 1u) << "one line for the whole level";
}

TEST_F(GameOverTest, AResultWithoutItsSoundSourceStillFreezesTheLevel) {
    enter({});
    // Taken away after the level has started, so the result routine is what meets the null source.
    // It has to log one line and still go on to the panel and the freeze.
    run().myAudio = nullptr;
    QuietLog quiet;
    finish(false, 100);
    EXPECT_EQ(panelShown(), "lose");
    EXPECT_EQ(rd::Time::timeScale(), 0);
    EXPECT_EQ(rd::Log::countContaining("/UI (UIManager): the level controller has no AudioSource"), 1u);
}

TEST_F(GameOverTest, ARewardNeverWrapsAFullPurseRound) {
    // The reward is 100 + 500 = 600 but there is room for 10, so a plain int sum would overflow.
    // The purse has to stop at the largest int.
    setPref("Coins", std::numeric_limits<int>::max() - 10);
    enter({.mode = 0, .level = 0});
    finish(true, 100);
    EXPECT_EQ(coins(), std::numeric_limits<int>::max());
}

} // namespace
