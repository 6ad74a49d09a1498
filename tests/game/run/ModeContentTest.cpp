/*
 * Checks components that read the stored mode and level, or a scene's own settings, and adapt the
 * content to them. The tests prepare preferences or fields, load a small scene, and run frames so
 * that the components do their work, then inspect the resulting objects. Order matters: whatever a
 * component reads at its start has to be in place before the first frame. The train-volume tests
 * also share a static flag, which their set-up resets.
 */
#include "game/run/FreeModeHandler.h"
#include "game/run/GameManager.h"
#include "game/run/SetModeName.h"
#include "game/run/SpawnEnv.h"
#include "game/track/ChangeAngleFall.h"
#include "game/train/TrainManager.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatchGroup.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Label.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// The small components that fit a level's content to the mode and the level: the mode title,
// the scenery, the train-change volume and the endless mode's own trains.
namespace {

class ModeContentTest : public EngineFixture {
protected:
    static rd::GameObject& object(const std::string& path) {
        // A wrong path throws with the path in the message, so the test fails there rather than on
        // a null pointer.
        rd::GameObject* found = rd::Scene::active()->find(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    static rd::PreferenceStore& prefs() { return rd::PreferenceStore::current(); }
};

struct TitleCase {
    std::optional<int> mode; // none: a fresh install
    const char* title;
};

TEST_F(ModeContentTest, TheModeTitleNamesTheStoredMode) {
    // The case without a stored mode has to come first: the cases share one preference store, and
    // a CurrentMode written by an earlier case would still be there.
    const TitleCase cases[] = {{std::nullopt, "CAREER"},
                               {0, "CAREER"},
                               {1, "RACING"},
                               {2, "ENDLESS"},
                               {3, "CAREER"}}; // a mode of no kind plays career
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.title);
        load("Empty");
        if (c.mode) prefs().setInt("CurrentMode", *c.mode);
        rd::GameObject& title = rd::GameObject::create("Title");
        title.addComponent<rd::Label>()->text = "MODE";
        // The label exists before SetModeName is added, and its text "MODE" matches none of the
        // expected titles, so a title that was never written fails the comparison.
        title.addComponent<SetModeName>();
        frames(1);
        EXPECT_EQ(title.getComponent<rd::Label>()->text, c.title);
    }
}

struct SceneryCase {
    int mode, level;
    rd::Vec3 airport;
};

TEST_F(ModeContentTest, SceneryStandsAtItsPoseScaledDownAndBatched) {
    const rd::Vec3 otherAirport{-13.15f, 0, 3.59f};
    // Level 2 has an airport position of its own in both modes tried; level 3 in mode 1 and level
    // 0 in mode 0 share the other one. The town's position is the same in all four cases.
    const SceneryCase cases[] = {
        {1, 2, {-12.83f, 0.04f, -2.74f}},
        {0, 2, {-12.83f, 0.04f, -2.74f}},
        {1, 3, otherAirport},
        {0, 0, otherAirport},
    };
    for (const SceneryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", level " << c.level);
        // Both values are stored before the scene loads, since the spawners choose their pose from
        // them when they start.
        prefs().setInt("CurrentMode", c.mode);
        prefs().setInt("CurrentLevel", c.level);
        load("SpawnScenery");
        frames(1);
        for (const auto& [spawner, spot] :
             {std::pair{"/Airport", c.airport}, std::pair{"/Town", rd::Vec3{0, 0.03f, 0}}}) {
            SCOPED_TRACE(spawner);
            rd::GameObject& owner = object(spawner);
            // Exactly one copy must hang under the spawner; child(0) below relies on it.
            ASSERT_EQ(owner.childCount(), 1u);
            const rd::Transform& copy = owner.child(0).transform();
            // Positions, scale and angles are compared by distance within a small tolerance,
            // because the values are floats that pass through the transform.
            EXPECT_NEAR(glm::distance(copy.localPosition(), spot), 0, 1e-5);
            EXPECT_NEAR(glm::distance(copy.localScale(), rd::Vec3{0.02f}), 0, 1e-6);
            EXPECT_NEAR(glm::distance(copy.localEulerAngles(), rd::Vec3{0}), 0, 1e-4);
            const auto* batch = owner.child(0).getComponent<rd::StaticBatchGroup>();
            ASSERT_NE(batch, nullptr);
            EXPECT_EQ(batch->pieceCount(), 2u) << "the building and its tree";
        }
    }
}

TEST_F(ModeContentTest, SceneryWithoutATemplateIsReportedAndLeftOut) {
    QuietLog quiet;
    load("Empty");
    rd::GameObject& spawner = rd::GameObject::create("Spawner");
    spawner.addComponent<SpawnEnv>();
    frames(1);
    // A missing template leaves the spawner without children and logs one line that begins with
    // the object's path and component, so the message can be traced to the scene.
    EXPECT_EQ(spawner.childCount(), 0u);
    EXPECT_EQ(rd::Log::countContaining("/Spawner (SpawnEnv): Env names no template"), 1u);
}

class TrackVolumeTest : public ModeContentTest {
protected:
    void SetUp() override {
        ModeContentTest::SetUp();
        // The flag is static and outlives a scene, so a value left by an earlier test would carry
        // over. It is cleared before the load, ahead of the new scene's components.
        ChangeAngleFall::changeAngle = false;
        load("TrackVolumes");
    }
    static std::vector<std::string> setsOn() {
        std::vector<std::string> on;
        for (const char* set : {"/Sets/S0", "/Sets/S1", "/Sets/S2"})
            if (object(set).activeSelf()) on.push_back(set);
        return on;
    }
    static std::uint64_t chimes() {
        // The channel's play count also covers sounds that have already ended, which a check for a
        // playing source would miss.
        return object("/Change/Chime").getComponent<rd::AudioSource>()->channel()->playCount();
    }
    static void drive(const std::string& path, float speed) {
        object(path).getComponent<rd::SplineFollower>()->speed = speed;
    }
};

TEST_F(TrackVolumeTest, EachTaggedBodyLeavingTheVolumeChangesTheTrainSet) {
    for (const char* car : {"/Train/Car0", "/Train/Car1", "/Train/Car2"})
        drive(car, 20);
    std::vector<std::vector<std::string>> seen;
    for (int frame = 0; frame < 150; ++frame) {
        frames(1);
        // A state is recorded when it differs from the last one, so 150 frames shrink to the
        // sequence of changes. With three cars leaving one after another this gives S0, S1, S2 and
        // S0 again, four entries for three changes.
        if (seen.empty() || setsOn() != seen.back()) seen.push_back(setsOn());
    }
    const std::vector<std::vector<std::string>> expected = {
        {"/Sets/S0"}, {"/Sets/S1"}, {"/Sets/S2"}, {"/Sets/S0"}};
    EXPECT_EQ(seen, expected) << "three sets and three bodies end where they started";
    EXPECT_EQ(chimes(), 3u);
}

TEST_F(TrackVolumeTest, AnUntaggedBodyChangesNothingAndPlaysNoSound) {
    // Same speed and same number of frames as the tagged cars get, so the wagon has as much time
    // to cross the volume as they had.
    drive("/Wagon", 20);
    frames(150);
    EXPECT_EQ(setsOn(), std::vector<std::string>{"/Sets/S0"});
    EXPECT_EQ(chimes(), 0u);
}

class EndlessTrainsTest : public ModeContentTest {};

TEST_F(EndlessTrainsTest, OnlyTheChosenTrainRunsOnTheLevelsFirstTrack) {
    load("EndlessTrains");
    frames(1);
    for (const auto& [train, on] : {std::pair{"/Trains/A", false}, {"/Trains/B", true}, {"/Trains/C", false}})
        EXPECT_EQ(object(train).activeSelf(), on) << train;
    auto& handler = *object("/Handler").getComponent<FreeModeHandler>();
    // Identity is compared, not just a name: the handler must hold the very object left switched
    // on, and that train must follow the level's own Loop spline.
    EXPECT_EQ(handler.activeTrain.get(), &object("/Trains/B"));
    EXPECT_EQ(object("/Trains/B").getComponent<TrainManager>()->Spline.get(),
              object("/Level/Loop").getComponent<rd::Spline>());
}

TEST_F(EndlessTrainsTest, TheTrainChangeOnlyWrapsAnIndexPastTheLastTrain) {
    load("EndlessTrains");
    frames(1);
    auto& handler = *object("/Handler").getComponent<FreeModeHandler>();
    // ChangeTrain does not advance the index here. With three trains, 1 and 2 stay as they are,
    // while 3 equals the count and becomes 0.
    for (const auto& [before, after] : {std::pair{1, 1}, {2, 2}, {3, 0}}) {
        handler.currentTrain = before;
        handler.ChangeTrain();
        EXPECT_EQ(handler.currentTrain, after) << "from " << before;
    }
}

TEST_F(EndlessTrainsTest, ATrainIndexOutsideTheListUsesTheFirstTrain) {
    QuietLog quiet;
    load("EndlessTrains");
    // Set before the first frame, because the handler picks its train at its start. Index 5 with
    // three entries is logged once, and train A at index 0 runs instead.
    object("/Handler").getComponent<FreeModeHandler>()->currentTrain = 5;
    frames(1);
    EXPECT_EQ(rd::Log::countContaining("currentTrain is 5, outside the 3 entries of PlayerTrains"), 1u);
    EXPECT_TRUE(object("/Trains/A").activeSelf());
    EXPECT_FALSE(object("/Trains/C").activeSelf());
}

} // namespace
