/*
 * Checks how the shipped "GamePlay" scene is wired, against the level files on disk. The fixture
 * gives each test its own engine with the scene freshly loaded; the tests then find objects by
 * path and read the public fields of their components. One table of scene paths and file names
 * drives both the check of the switched-off levels and the scenery check, which switches the
 * levels on one after another. The scenery check reads the environment from the JSON itself, so
 * the spawned result is held against the data.
 */
#include "game/run/GameManager.h"
#include "game/run/LevelBuilder.h"
#include "game/run/SpawnEnv.h"
#include "game/train/SplineControllerInputRail.h"
#include "game/train/Train.h"
#include "game/train/TrainCarManager.h"
#include "platform/core/Format.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

// The shipped level scene as the game loads it: the data that ties its level objects to their
// files, its trains to the throttle, and its scenery to the lines.

namespace {

class GamePlayScene : public ::testing::Test {
protected:
    // A failed ASSERT here ends the set-up, and gtest then skips the test body, so no test runs on
    // a scene that did not load.
    void SetUp() override {
        rd::EngineOptions options;
        options.assetsDir = RAILDRIVE_ASSETS_DIR;
        options.useDataDir = false;
        engine = std::make_unique<rd::Engine>(options);
        std::string error;
        ASSERT_TRUE(engine->scenes().readBuildList(error)) << error;
        ASSERT_TRUE(engine->scenes().switchNow("GamePlay", error)) << error;
    }

    // Throws because ASSERT cannot be used in a function that returns a value; gtest reports the
    // exception as a failure of the running test, with the path in it.
    rd::GameObject& object(const std::string& path) {
        rd::GameObject* found = rd::Scene::active()->find(path);
        if (!found) throw std::runtime_error("no object at " + path);
        return *found;
    }

    // The level objects in the order the store's mode and level pick them, with their files.
    static std::vector<std::pair<std::string, std::string>> levelsAndFiles() {
        // Scene objects count from 0 and files from 1: "/Levels/Career/Level0" goes with
        // "levels/career-01.json" and "/Levels/Racing/Level19" with "levels/racing-20.json". With
        // the endless level that makes 41 pairs.
        std::vector<std::pair<std::string, std::string>> levels;
        for (const char* mode : {"Career", "Racing"})
            for (int i = 0; i < 20; ++i)
                levels.emplace_back(
                    rd::format("/Levels/{}/Level{}", mode, i),
                    rd::format("levels/{}-{:02d}.json", mode[0] == 'C' ? "career" : "racing", i + 1));
        levels.emplace_back("/Levels/Endless/Level0", "levels/endless.json");
        return levels;
    }

    // A file that cannot be opened or parsed makes parse throw, which fails the test; a file
    // without the key gives an empty name.
    static std::string environmentIn(const std::string& levelFile) {
        std::ifstream in(std::filesystem::path(RAILDRIVE_ASSETS_DIR) / levelFile);
        return nlohmann::json::parse(in).value("environment", "");
    }

    std::unique_ptr<rd::Engine> engine;
};

// The three followers of each car, as a set, so one shared between cars counts once. A car that
// lacks one adds a null, which the comparison with the throttle's list then shows.
std::set<const rd::SplineFollower*> followersOf(const rd::GameObject& train) {
    std::set<const rd::SplineFollower*> followers;
    for (const TrainCarManager* car : train.getComponentsInChildren<TrainCarManager>(true))
        for (const auto* f : {car->Waggon.get(), car->FrontAxis.get(), car->BackAxis.get()})
            followers.insert(f);
    return followers;
}

} // namespace

TEST_F(GamePlayScene, EveryLevelObjectIsSwitchedOffAndBuildsItsOwnFile) {
    for (const auto& [path, file] : levelsAndFiles()) {
        SCOPED_TRACE(path);
        const rd::GameObject& level = object(path);
        EXPECT_FALSE(level.activeSelf()) << "the run switches on only the level it plays";
        // ASSERT, since the next line dereferences the builder.
        ASSERT_NE(level.getComponent<LevelBuilder>(), nullptr);
        EXPECT_EQ(level.getComponent<LevelBuilder>()->levelFile, file);
        EXPECT_NE(level.getComponent<SpawnEnv>(), nullptr);
    }
}

TEST_F(GamePlayScene, TheThrottleDrivesEveryCarOfEachTrainAndItsOwnSounds) {
    const GameManager& run = *object("/Run").getComponent<GameManager>();
    const auto& trains = object("/Driving").getComponent<SplineControllerInputRail>()->playerTrain;
    // Both sizes are asserted before the loop because it indexes by them: entry 3 is compared with
    // PlayerTrains[3], entry 8 with FreeModeTrain.
    ASSERT_EQ(run.PlayerTrains.size(), 8u);
    ASSERT_EQ(trains.size(), 9u) << "entries 0-7 the selectable trains, entry 8 the endless train";
    for (std::size_t i = 0; i < trains.size(); ++i) {
        const rd::GameObject& train = i < 8 ? *run.PlayerTrains[i] : *run.FreeModeTrain;
        SCOPED_TRACE(train.path());
        std::set<const rd::SplineFollower*> driven;
        for (const auto& follower : trains[i].splineController)
            driven.insert(follower.get());
        // The set drops duplicates, so a list of nine with one repeat would leave eight. The
        // comparison of sets below cannot notice that by itself.
        EXPECT_EQ(driven.size(), trains[i].splineController.size()) << "no follower is driven twice";
        // Equality works both ways: a car left out fails, and so does a follower that belongs to
        // another train.
        EXPECT_EQ(driven, followersOf(train));
        for (const rd::AudioSource* sound :
             {trains[i].Engine.get(), trains[i].Brakes.get(), trains[i].hornSFX.get()}) {
            ASSERT_NE(sound, nullptr);
            // Each sound sits exactly two levels below its own train, so a sound borrowed from
            // another train fails.
            EXPECT_EQ(sound->gameObject().parent()->parent(), &train);
        }
    }
}

// Each level spawns the scenery of its file's environment, and that scenery's far part (everything
// but the flat ground the lines lie on) stands well away from every line the level lays: its main
// line, branches, the rival's line and the crossing lines.
TEST_F(GamePlayScene, EachLevelSpawnsItsEnvironmentWithTheFarSceneryClearOfItsLines) {
    constexpr float kClearance = 40.0f;
    std::map<std::string, rd::Bounds> modelBounds;
    // Each model is built once and its bounds kept by name, as many pieces may share it. The
    // bounds are in the model's own space; the caller moves them into the world for each piece.
    auto boundsOf = [&](const std::string& model) {
        auto it = modelBounds.find(model);
        if (it == modelBounds.end())
            it = modelBounds.emplace(model, rd::ModelLibrary::build(model)->bounds()).first;
        return it->second;
    };
    for (const auto& [path, file] : levelsAndFiles()) {
        SCOPED_TRACE(path + " (" + file + ")");
        rd::GameObject& level = object(path);
        // Levels are switched on one at a time and off again at the end of the loop, so the next
        // one is checked without this one running.
        level.setActive(true);
        engine->frame(1.0 / 60.0); // the scenery is spawned when the level starts
        const std::string environment = environmentIn(file);
        EXPECT_EQ(level.getComponent<SpawnEnv>()->Env.name(), "env_" + environment);
        EXPECT_EQ(level.getComponent<SpawnEnv>()->isAirport, environment == "airport");
        std::vector<rd::Vec3> line;
        for (const rd::Spline* spline : object(path + "/Level").getComponentsInChildren<rd::Spline>(true))
            for (const auto& point : spline->sampleEvery(10))
                line.push_back(point.position);
        // With no points the distance loop would compare nothing and pass.
        ASSERT_FALSE(line.empty());
        int farPieces = 0;
        for (std::size_t c = 0; c < level.childCount(); ++c) {
            const rd::GameObject* child = &level.child(c);
            // "Level" holds the lines themselves, so measuring it against them would make no
            // sense.
            if (child->name() == "Level" || child->name() == "Cutscene") continue;
            for (const rd::MeshRenderer* piece : child->getComponentsInChildren<rd::MeshRenderer>(true)) {
                if (piece->gameObject().name() == "Ground") continue;
                ++farPieces;
                const rd::Bounds box = boundsOf(piece->model).transformed(piece->transform().localToWorld());
                for (const rd::Vec3& p : line) {
                    // Distance from the point to the box along one axis, 0 when the point lies
                    // within its span. For a box from x 50 to 80, x 5 gives max(45, 0, -75) = 45
                    // and x 60 gives max(-10, 0, -20) = 0. Height is left out, so scenery high
                    // above a line still counts as standing on it.
                    const float dx = std::max({box.min().x - p.x, 0.0f, p.x - box.max().x});
                    const float dz = std::max({box.min().z - p.z, 0.0f, p.z - box.max().z});
                    ASSERT_GT(std::hypot(dx, dz), kClearance)
                        << piece->gameObject().path() << " stands by the line at (" << p.x << ", " << p.z
                        << ")";
                }
            }
        }
        // Guards against an empty pass: without far pieces the clearance check would never have
        // run.
        EXPECT_GT(farPieces, 0) << "the level's environment was spawned";
        level.setActive(false);
    }
}
