/*
 * Starts runs with chosen stored numbers through play and compares the scene, the log and the sent
 * events with tables of expected values. Small helpers turn "one object of a list is on" and "what
 * a component's checks report" into single calls. Two of the validation tests load the scene
 * without play, damage its references in memory and read the messages back. Paths and counts
 * written here describe the LevelRun scene and have to change along with it.
 */
#include "LevelRunFixture.h"
#include "game/run/LevelStats.h"
#include "game/train/TrainManager.h"
#include "game/ui/Timer.h"
#include "platform/app/ValidateCommand.h"
#include "platform/core/Log.h"
#include "platform/ui/Minimap.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Which level object and which train a run switches on for the stored mode, level and train,
// the start of the mission, and what the scene must hold for every stored value.
namespace {

class LevelChoiceTest : public LevelRunFixture {
protected:
    // expectOnlyActive sees just the paths listed here, so a level object added to the scene has
    // to be added too, or it could be on beside the wanted one unnoticed.
    static const std::vector<std::string>& allLevels() {
        static const std::vector<std::string> paths = {"/Levels/Career/Level0", "/Levels/Career/Level1",
                                                       "/Levels/Career/Level2", "/Levels/Career/Level3",
                                                       "/Levels/Racing/Level0", "/Levels/Racing/Level1",
                                                       "/Levels/Endless/Level0"};
        return paths;
    }
    static const std::vector<std::string>& allTrains() {
        static const std::vector<std::string> paths = {"/Trains/Train0", "/Trains/Train1", "/Trains/Train2",
                                                       "/Trains/FreeTrain"};
        return paths;
    }
    // Exactly `wanted` of `paths` is switched on.
    static void expectOnlyActive(const std::vector<std::string>& paths, const std::string& wanted) {
        // Checks both directions: the wanted path must be on and the others off. A wanted path
        // that is not in the list would only assert that the whole list is off.
        for (const auto& path : paths)
            EXPECT_EQ(active(path), path == wanted) << path;
    }
    // Lets each check of the component's type append to one list, so an empty result means no
    // complaint. The messages keep the order of the checks, and tests that compare whole lists
    // depend on it.
    static std::vector<std::string> problemsOf(const rd::Component& component) {
        std::vector<std::string> problems;
        for (const auto& check : component.typeInfo().allChecks())
            check(component, problems);
        return problems;
    }
};

// level and train are the stored numbers, levelNo is what the run ends up with. They differ for
// endless, where a stored level 3 becomes 0.
struct ChoiceCase {
    const char* name;
    int mode, level, train;
    const char* levelObject;
    const char* trainObject;
    bool light;
    int levelNo;
};

TEST_F(LevelChoiceTest, TheStoredModeLevelAndTrainPickTheLevelObjectAndTheTrain) {
    const ChoiceCase cases[] = {
        {"career level 3, train 2", 0, 3, 2, "/Levels/Career/Level3", "/Trains/Train2", true, 3},
        {"racing level 1, train 0", 1, 1, 0, "/Levels/Racing/Level1", "/Trains/Train0", true, 1},
        {"endless ignores level and train", 2, 3, 1, "/Levels/Endless/Level0", "/Trains/FreeTrain", false, 0},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        play({.mode = c.mode, .level = c.level, .train = c.train});
        expectOnlyActive(allLevels(), c.levelObject);
        expectOnlyActive(allTrains(), c.trainObject);
        EXPECT_EQ(active("/Light"), c.light);
        EXPECT_EQ(run().levelNo, c.levelNo);
        // Addresses are compared, so the run has to refer to the very objects that were switched
        // on, and levelStats has to come from that same level object.
        EXPECT_EQ(run().activeLevel.get(), &object(c.levelObject));
        EXPECT_EQ(run().activePlayer.get(), &object(c.trainObject));
        EXPECT_EQ(run().levelStats.get(), object(c.levelObject).getComponent<LevelStats>());
        const auto* consist = object(c.trainObject).getComponent<TrainManager>();
        EXPECT_EQ(consist->Spline.get(),
                  object(std::string(c.levelObject) + "/Track").getComponent<rd::Spline>())
            << "the train starts on the level's first track";
    }
}

struct OutOfRangeCase {
    int mode, level, train;
    const char* message;
    const char* levelObject;
    const char* trainObject;
};

// Only the bad number is replaced. Level 25 with train 0 gives Level0, while train 9 with level 1
// keeps Level1 and falls back to Train0. A bad mode such as 7 becomes career and still uses level
// 2 and train 2.
TEST_F(LevelChoiceTest, AStoredIndexOutsideItsListPlaysEntryZeroWithOneErrorLine) {
    QuietLog quiet;
    const OutOfRangeCase cases[] = {
        {0, 25, 0, "\"CurrentLevel\" holds 25", "/Levels/Career/Level0", "/Trains/Train0"},
        {1, -3, 1, "\"CurrentLevel\" holds -3", "/Levels/Racing/Level0", "/Trains/Train1"},
        {0, 1, 9, "\"currentPlayer\" holds 9", "/Levels/Career/Level1", "/Trains/Train0"},
        {7, 2, 2, "\"CurrentMode\" holds 7", "/Levels/Career/Level2", "/Trains/Train2"},
        {-1, 2, 2, "\"CurrentMode\" holds -1", "/Levels/Career/Level2", "/Trains/Train2"},
    };
    for (const OutOfRangeCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Counts would otherwise add up over the cases: "entry 0 is used" would be found twice in
        // the second one.
        rd::Log::clearHistory();
        play({.mode = c.mode, .level = c.level, .train = c.train});
        EXPECT_EQ(rd::Log::countContaining(c.message), 1u);
        // Valid modes are 0 to 2. The fallback text depends on which number is bad: 7 and -1 as a
        // mode name career, a bad level or train names entry 0.
        const bool badMode = c.mode < 0 || c.mode > 2;
        EXPECT_EQ(rd::Log::countContaining(badMode ? "career is played instead" : "entry 0 is used"), 1u);
        expectOnlyActive(allLevels(), c.levelObject);
        expectOnlyActive(allTrains(), c.trainObject);
        // The intro shows the controls 4.5 s after the start, so 8 s is late enough to prove that
        // the opening was not cut short by the error.
        runUntil(8);
        EXPECT_TRUE(active("/Canvas/Controls")) << "the run goes on with entry 0";
    }
}

// The event name counts from one: stored mode 0 and level 3 give "Mode 1 Level 4". Endless plays
// its level 0 whatever is stored, so level 5 is reported as Level 1.
struct StartCase {
    int mode, level;
    const char* event;
    float time;
};

TEST_F(LevelChoiceTest, ClosingTheMissionBoxStartsTheCountdownAndSendsTheStartEvent) {
    const StartCase cases[] = {
        {0, 3, "Mode 1 Level 4 Start", 120},
        {1, 0, "Mode 2 Level 1 Start", 90},
        {2, 5, "Mode 3 Level 1 Start", 90},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.event);
        play({.mode = c.mode, .level = c.level});
        skipIntro();
        auto& timer = *object("/Run").getComponent<Timer>();
        EXPECT_TRUE(timer.stop) << "no countdown before the mission starts";
        // Counting before the call and comparing the difference keeps earlier events out of the
        // result, and still fails if closing the box sends the event twice.
        const std::size_t before = events(c.event);
        run().DeactiveMissionDialog();
        EXPECT_FALSE(active("/Canvas/MissionBox"));
        EXPECT_EQ(events(c.event), before + 1);
        EXPECT_FALSE(timer.stop);
        // No time is run between closing the box and this line, so the clock still holds its full
        // limit and an exact comparison works.
        EXPECT_EQ(timer.timeLeft, c.time);
        EXPECT_EQ(run().targetTime, c.time);
    }
}

// The lambda given to play adds the map and sets the aiming point, which must be in place before
// the run picks the map's target. Without an aiming point the train's root object is expected,
// with one the child object wins.
TEST_F(LevelChoiceTest, AMinimapMarksTheTrainInUseByItsAimingPointWhenItHasOne) {
    play({.mode = 0, .level = 0, .train = 1}, [] {
        rd::GameObject& map = rd::GameObject::create("Map", &object("/Canvas"));
        map.addComponent<rd::Minimap>();
        object("/Trains/Train1").getComponent<TrainManager>()->target = nullptr;
    });
    EXPECT_EQ(object("/Canvas/Map").getComponent<rd::Minimap>()->target.get(), &object("/Trains/Train1"));

    play({.mode = 0, .level = 0, .train = 1}, [] {
        rd::GameObject& map = rd::GameObject::create("Map", &object("/Canvas"));
        map.addComponent<rd::Minimap>();
        object("/Trains/Train1").getComponent<TrainManager>()->target = &object("/Trains/Train1/Sounds");
    });
    EXPECT_EQ(object("/Canvas/Map").getComponent<rd::Minimap>()->target.get(),
              &object("/Trains/Train1/Sounds"))
        << "the consist's root stays put while its front car moves";
}

TEST_F(LevelChoiceTest, ValidateNamesEveryLevelIndexAndTrainTheStoreCanHoldWithoutAnEntry) {
    load("LevelRun");
    const auto problems = problemsOf(*object("/Run").getComponent<GameManager>());
    // Endless adds no line about its level count. Comparing the whole list also shows that nothing
    // else in the untouched component is reported.
    const std::vector<std::string> expected = {
        "Levels entry 0 (career) holds 4 level objects; the game needs 20",
        "Levels entry 1 (racing) holds 2 level objects; the game needs 20",
    };
    EXPECT_EQ(problems, expected);

    // Each edit causes one message below: the empty train lands behind three others as entry 3,
    // the free train is gone, one voice-over is left, and two mode roots remain.
    run().PlayerTrains.emplace_back();
    run().FreeModeTrain.reset();
    run().VOs.pop_back();
    run().Levels.pop_back();
    const auto more = problemsOf(run());
    // Lines other than these four may be in the list, so each is searched for instead of comparing
    // the whole.
    for (const char* line : {"Levels holds 2 mode roots; career, racing and endless need 3",
                             "PlayerTrains entry 3 is not a train with a TrainManager",
                             "FreeModeTrain is not a train with a TrainManager",
                             "VOs holds 1 voice-overs; it needs at least 2 to alternate"})
        EXPECT_NE(std::find(more.begin(), more.end(), line), more.end()) << line;
}

TEST_F(LevelChoiceTest, ValidateNamesALevelWithoutCutSceneTrackOrShotTimes) {
    load("LevelRun");
    auto& level = *object("/Levels/Racing/Level1").getComponent<LevelStats>();
    // An empty list before the edits ties the three messages below to the edits alone.
    EXPECT_TRUE(problemsOf(level).empty());
    level.cutsceneObj.reset();
    level.splines.clear();
    level.scenesTime.pop_back();
    const std::vector<std::string> expected = {
        "cutsceneObj is not set: the intro shows it for 2 s",
        "splines has no track at entry 0: the player's train starts on it",
        "scenesTime has 1 entries for the 2 intro shots of animScene",
    };
    EXPECT_EQ(problemsOf(level), expected);
}

// Goes through the command by scene name instead of running one component's checks. Only the
// level-count lines are counted, one for career and one for racing, so other problems in the scene
// do not change the result.
TEST_F(LevelChoiceTest, ValidateReportsTheShortLevelListsOfTheFixtureScene) {
    const auto problems = rd::ValidateCommand::checkScene("LevelRun");
    std::size_t levelLines = 0;
    for (const auto& p : problems)
        if (p.find("level objects; the game needs 20") != std::string::npos) ++levelLines;
    EXPECT_EQ(levelLines, 2u);
}

} // namespace
