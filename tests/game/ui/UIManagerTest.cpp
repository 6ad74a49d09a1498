/*
 * Drives a whole level scene through its interface controller and checks what the player would see
 * and hear. Tests enter a level, usually skip the intro, call the controller's methods or the
 * focus listeners, and then read scene objects, the time scale and the controller's fields. The
 * time scale and the static instance outlive a single scene, so several tests check what a load or
 * a pause leaves in them. The last tests run the scene checks, on the real level and on a bare
 * component.
 */
#include "LevelInterfaceFixture.h"
#include "game/train/TrainManager.h"
#include "game/ui/SequenceActivator.h"
#include "game/ui/Timer.h"
#include "platform/app/ValidateCommand.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// What the level's interface controller does from its creation until a result: the clock, the
// level or distance display, pause and resume, the window focus, and leaving the level.
namespace {

class UIManagerTest : public LevelInterfaceFixture {
protected:
    // The train is silenced by switching its sound object off, while music and horn keep running
    // with their mute flag set, so the two need different checks.
    static bool trainSoundsOn() { return object("/Trains/Train0/Sounds").activeSelf(); }
    static bool muted(const std::string& path) { return source(path).mute; }
    // Calls every registered listener directly, so a focus change can be played without a real
    // window event.
    static void windowFocus(bool gained) {
        for (auto& listener : rd::Input::focusListeners())
            listener(gained);
    }
};

TEST_F(UIManagerTest, ANewLevelRunsAtFullSpeedAndMarksThatThePlayerHasBeenInOne) {
    rd::Time::setTimeScale(0); // as a shown result leaves it
    EXPECT_EQ(rd::PreferenceStore::current().getInt("SkipFirst"), 0);
    load("LevelInterface");
    EXPECT_EQ(rd::Time::timeScale(), 1);
    EXPECT_EQ(rd::PreferenceStore::current().getInt("SkipFirst"), 1);
    EXPECT_EQ(UIManager::instance.get(), object("/UI").getComponent<UIManager>());
}

struct ClockCase {
    int minutes;
    int seconds;
    int ticks; // seconds of game time after the start
    const char* shows;
};

TEST_F(UIManagerTest, TheClockCountsUpFromTheScenesStartingValue) {
    // One second is already counted on entry, so the display is start + ticks + 1: 0:09 with one
    // tick gives 9 + 1 + 1 = 11, and 5999 ticks from zero give 6000 s, shown as 100:00 because
    // minutes do not roll over into hours.
    const ClockCase cases[] = {{0, 0, 0, "00:01"},
                               {0, 0, 59, "01:00"},
                               {0, 0, 6000 - 1, "100:00"},
                               {2, 30, 0, "02:31"},
                               {0, 9, 1, "00:11"}};
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.shows);
        // The starting value has to go in through this callback: by the time enter returns, the
        // first second has been added to it.
        enter({}, [&] {
            ui().Minutes = c.minutes;
            ui().Seconds = c.seconds;
        });
        frames(c.ticks, 1.0);
        EXPECT_EQ(text("/Canvas/Clock"), c.shows);
        EXPECT_EQ(ui().Totaltime, 60 * c.minutes + c.seconds + c.ticks + 1);
    }
}

struct DisplayCase {
    int mode;
    int level;
    bool levelShown;
    const char* levelText;
};

TEST_F(UIManagerTest, LevelsShowTheirNumberAndEndlessShowsTheDistance) {
    // Levels count from zero inside and from one on the display. Mode 2 swaps the level panel for
    // the distance panel, yet the hidden label still gets its text.
    const DisplayCase cases[] = {{0, 2, true, "3"}, {1, 19, true, "20"}, {2, 5, false, "6"}};
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", level " << c.level);
        enter({.mode = c.mode, .level = c.level});
        EXPECT_EQ(active("/Canvas/LevelBg"), c.levelShown);
        EXPECT_EQ(active("/Canvas/DistanceBg"), !c.levelShown);
        EXPECT_EQ(text("/Canvas/LevelBg/Level"), c.levelText);
    }
}

TEST_F(UIManagerTest, APauseFreezesTheLevelAndSilencesItUntilResumed) {
    enter({});
    skipIntro();
    run().DeactiveMissionDialog();
    runFor(3);
    ui().Pause();
    EXPECT_TRUE(active("/Canvas/PausePanel"));
    EXPECT_TRUE(ui().TimerPaused);
    EXPECT_EQ(rd::Time::timeScale(), 0);
    EXPECT_TRUE(muted("/Music"));
    EXPECT_TRUE(muted("/Horn"));
    EXPECT_FALSE(trainSoundsOn());

    // Clock text, elapsed seconds and time left are taken while paused, so that a minute of frozen
    // frames and then two running seconds can be compared with them.
    const std::string clock = text("/Canvas/Clock");
    const int elapsed = ui().Totaltime;
    const float left = object("/Run").getComponent<Timer>()->timeLeft;
    // Pause has not switched this object off; turning it off by hand shows that Resume switches it
    // on whatever its state was.
    object("/Voice").setActive(false); // as a failure leaves the voice-overs
    runFor(60);
    EXPECT_EQ(text("/Canvas/Clock"), clock);
    EXPECT_EQ(ui().Totaltime, elapsed);
    EXPECT_EQ(object("/Run").getComponent<Timer>()->timeLeft, left);

    ui().Resume();
    EXPECT_FALSE(active("/Canvas/PausePanel"));
    EXPECT_FALSE(ui().TimerPaused);
    EXPECT_EQ(rd::Time::timeScale(), 1);
    EXPECT_FALSE(muted("/Music"));
    EXPECT_FALSE(muted("/Horn"));
    EXPECT_TRUE(trainSoundsOn());
    EXPECT_TRUE(active("/Voice"));
    runFor(2);
    EXPECT_EQ(ui().Totaltime, elapsed + 2) << "the clock goes on from where it stood";
    EXPECT_NEAR(object("/Run").getComponent<Timer>()->timeLeft, left - 2, 0.02);
}

TEST_F(UIManagerTest, LosingTheWindowFocusPausesARunningLevel) {
    enter({});
    skipIntro();
    // Gaining the focus comes first, on a running level, and again after the pause: it must
    // neither pause nor resume.
    windowFocus(true);
    EXPECT_FALSE(ui().TimerPaused) << "gaining the focus changes nothing";
    windowFocus(false);
    EXPECT_TRUE(active("/Canvas/PausePanel"));
    EXPECT_TRUE(ui().TimerPaused);
    EXPECT_EQ(rd::Time::timeScale(), 0);
    windowFocus(true);
    EXPECT_TRUE(ui().TimerPaused) << "the player resumes with the button";
}

TEST_F(UIManagerTest, LosingTheFocusOfAFrozenLevelLeavesItAsItIs) {
    enter({});
    skipIntro();
    // The result is shown by a routine, so a frame is run and the panel asserted before the focus
    // goes; otherwise the test could pass or fail on a level that is still running.
    run().startRoutine(ui().GameOverUI(false, 0));
    frames(1, kStep);
    ASSERT_EQ(panelShown(), "lose");
    windowFocus(false);
    EXPECT_FALSE(active("/Canvas/PausePanel")) << "no pause panel over a result";
    EXPECT_FALSE(ui().TimerPaused);
}

TEST_F(UIManagerTest, DisablingTheControlsHidesEveryOneOfThem) {
    enter({});
    skipIntro();
    ASSERT_TRUE(active("/Canvas/Controls/Throttle"));
    ui().DisableAllControls();
    EXPECT_FALSE(active("/Canvas/Controls/Throttle"));
    EXPECT_FALSE(active("/Canvas/Controls/Brake"));
}

TEST_F(UIManagerTest, RestartReloadsTheLevelAtFullSpeed) {
    enter({});
    skipIntro();
    ui().Pause();
    // A Ref turns false once its object is destroyed, so this copy tells the old controller's end
    // apart from the new one taking its place in the static instance.
    const rd::Ref<UIManager> before = UIManager::instance;
    ui().Restart();
    frames(1, kStep);
    EXPECT_EQ(rd::SceneManager::current().activeSceneName(), "LevelInterface");
    EXPECT_FALSE(before) << "the paused level is gone";
    ASSERT_TRUE(UIManager::instance);
    EXPECT_FALSE(ui().TimerPaused);
    EXPECT_EQ(rd::Time::timeScale(), 1);
}

TEST_F(UIManagerTest, TheMenuButtonShowsTheLoadingPanelAndLoadsTheMainMenu) {
    enter({});
    skipIntro();
    ui().Pause();
    ui().Menu();
    // The operation is dereferenced on the next line, so a missing one must end the test here.
    ASSERT_TRUE(ui().asyncOperation);
    EXPECT_EQ(ui().asyncOperation->sceneName(), "MainMenu");
    EXPECT_TRUE(active("/Canvas/LoadingPanel"));
    // Pause has left the time scale at 0, so loading has to finish without any game time passing.
    ASSERT_TRUE(framesUntilLoaded(ui().asyncOperation, kStep));
    EXPECT_EQ(rd::SceneManager::current().activeSceneName(), "MainMenu");
    EXPECT_EQ(rd::Time::timeScale(), 0) << "the menu does not set the time scale back";
}

TEST_F(UIManagerTest, ATrainWithoutSoundsStillPausesWithOneErrorLine) {
    enter({});
    skipIntro();
    // With no sound object to switch off, Pause must report it and still carry on to freeze the
    // game and set its flag.
    object("/Trains/Train0").getComponent<TrainManager>()->Sounds = nullptr;
    QuietLog quiet;
    ui().Pause();
    EXPECT_TRUE(ui().TimerPaused);
    EXPECT_EQ(rd::Time::timeScale(), 0);
    EXPECT_EQ(rd::Log::countContaining("/UI (UIManager): the train in use has no Sounds object"), 1u);
}

TEST_F(UIManagerTest, TheLevelSceneHasEverythingItsInterfaceNeeds) {
    EXPECT_EQ(rd::ValidateCommand::checkScene("LevelInterface"), std::vector<std::string>{});
}

TEST_F(UIManagerTest, ValidateNamesEachPanelAndLabelThatTheSceneLeavesOut) {
    load("Empty");
    rd::GameObject& bare = rd::GameObject::create("Bare");
    auto* ui = bare.addComponent<UIManager>();
    // A panel that is set but active is a different problem from one that is not set. Bare is
    // active, so this field must give the first message and not the second.
    ui->PauseDialouge = &bare;
    // One valid and one null entry: the message must name index 1, which shows that entries are
    // checked one by one and counted from zero.
    ui->Controls = {&bare, nullptr};
    std::vector<std::string> problems;
    for (const auto& check : ui->typeInfo().checks())
        check(*ui, problems);
    // The total covers everything a nearly empty component lacks, so adding or removing a check
    // that fails here changes this number.
    EXPECT_EQ(problems.size(), 24u);
    EXPECT_EQ(std::count(problems.begin(), problems.end(),
                         "PauseDialouge /Bare is switched on: it would show from the start of the level"),
              1);
    EXPECT_EQ(
        std::count(problems.begin(), problems.end(), "winAud names no clip: a won level would be silent"), 1);
    EXPECT_EQ(std::count(problems.begin(), problems.end(), "PauseDialouge is not set"), 0);
    EXPECT_EQ(std::count(problems.begin(), problems.end(), "maxTest is not set"), 1);
    EXPECT_EQ(std::count(problems.begin(), problems.end(), "Controls entry 1 names no object"), 1);
}

TEST_F(UIManagerTest, ValidateRefusesARevealThatWouldBringTheHiddenNextButtonBack) {
    load("LevelInterface");
    // The unchanged level scene has no problems, so the single one found below comes from this
    // added sequence alone.
    auto* reveal = object("/Canvas/WinPanel").addComponent<SequenceActivator>();
    reveal->_sequence.push_back({&object("/Canvas/WinPanel/Next"), 0.2f, {}});
    std::vector<std::string> found;
    for (const auto& check : ui().typeInfo().checks())
        check(ui(), found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("Next /Canvas/WinPanel/Next is revealed by the sequence of /Canvas/WinPanel"),
              std::string::npos)
        << found[0];
}

} // namespace
