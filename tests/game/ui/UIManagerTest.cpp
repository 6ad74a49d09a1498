#include "game/run/LevelRunFixture.h"

#include <gtest/gtest.h>

// What the level's interface controller does from its creation, before any result.
namespace {

class UIManagerTest : public LevelRunFixture {};

TEST_F(UIManagerTest, ANewLevelRunsAtFullSpeedAndMarksThatThePlayerHasBeenInOne) {
    rd::Time::setTimeScale(0); // as a shown result leaves it
    EXPECT_EQ(rd::PreferenceStore::current().getInt("SkipFirst"), 0);
    load("LevelRun");
    EXPECT_EQ(rd::Time::timeScale(), 1);
    EXPECT_EQ(rd::PreferenceStore::current().getInt("SkipFirst"), 1);
    EXPECT_EQ(UIManager::instance.get(), object("/UI").getComponent<UIManager>());
}

TEST_F(UIManagerTest, DisablingTheControlsHidesEveryOneOfThem) {
    play({});
    skipIntro();
    ASSERT_TRUE(active("/Canvas/Controls"));
    ui().DisableAllControls();
    EXPECT_FALSE(active("/Canvas/Controls"));
}

TEST_F(UIManagerTest, OnlyTheFirstResultRoutineToFinishItsWaitShowsAPanel) {
    play({});
    skipIntro();
    run().startRoutine(ui().GameOverUI(true, 1));
    run().startRoutine(ui().GameOverUI(false, 0.5f));
    runFor(0.6);
    EXPECT_TRUE(active("/Canvas/LosePanel"));
    EXPECT_FALSE(ui().gameOverOnce);
    rd::Time::setTimeScale(1);
    runFor(1);
    EXPECT_FALSE(active("/Canvas/WinPanel"));
    EXPECT_EQ(events("Mode 1 Level 1 Won"), 0u);
}

} // namespace
