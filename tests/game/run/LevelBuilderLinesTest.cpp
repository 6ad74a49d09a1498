/*
 * Builds levels from JSON text inside a prepared scene and checks what the builder lays beside the
 * main line and how it ties that to the scene's trains, camera and buttons. A test writes a level
 * file, switches the level object on through play(), and then inspects the splines and the named
 * objects under it, or runs frames to see where the trains get to. The main line is spline 0, and
 * the branch, rival or crossing line under test is spline 1. Tests with several cases call again()
 * first, since a level object is switched on once per loaded scene. Frame counts are read as
 * sixtieths of a second.
 */
#include "game/run/LevelBuilder.h"
#include "game/run/LevelStats.h"
#include "game/run/SpawnEnv.h"
#include "game/track/ChangeAngle.h"
#include "game/track/ChangeAngleFall.h"
#include "game/track/ChangeAngleMode.h"
#include "game/track/CrossingStart.h"
#include "game/track/LevelComplete.h"
#include "game/track/LevelFail.h"
#include "game/track/RemoveHurdle.h"
#include "game/track/Signal.h"
#include "game/track/TrainCrash.h"
#include "game/track/TrainFall.h"
#include "game/train/MDJunctionControl.h"
#include "game/train/TrainCarManager.h"
#include "game/train/TrainManager.h"
#include "platform/core/Format.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>

// The lines that come with a level's main line (branches on junctions, a closed loop, the
// rival's line and crossing lines with the scene's trains on them) and the volumes that work
// with the scene's interface, on the fixture scene "LevelKit": two AI trains, a player's train,
// a chase camera, a lever and the controls that hurdle buttons are copied into.
namespace {

class LevelBuilderLinesTest : public EngineFixture {
protected:
    // The folder carries the test's name, so tests that run side by side do not overwrite each
    // other's level file.
    void SetUp() override {
        EngineFixture::SetUp();
        load("LevelKit");
        dir = std::filesystem::temp_directory_path() /
              ("raildrive-lines-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }

    // Writes the level, points the fixture's level object at it and switches the object on,
    // as the run does with the level it plays.
    LevelBuilder& play(const std::string& text) {
        const auto file = dir / "level.json";
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the builder reads it.
        std::ofstream(file) << text;
        rd::GameObject& level = object("/Level");
        auto* builder = level.getComponent<LevelBuilder>();
        builder->levelFile = file.string();
        // The history is cleared just before the level is switched on, so the counts of error
        // lines in the tests cover this build alone. The file name has to be set by then, because
        // switching the object on is what builds.
        rd::Log::clearHistory();
        level.setActive(true);
        return *builder;
    }

    // A fresh engine on the fixture, for the next case of a table.
    void again() {
        // References to the builder, its splines or scene objects from an earlier case must not be
        // used after this; each case fetches them anew.
        engine.reset();
        SetUp();
    }

    rd::GameObject& object(const std::string& path) {
        rd::GameObject* found = engine->scenes().activeScene()->find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The builder gathers what it makes under one child called "Level". The result is null when
    // nothing of that name was built, which the tests check for.
    rd::GameObject* built(const std::string& name) { return object("/Level").find("Level/" + name); }

    TrainManager& train(const std::string& path) { return *object(path).getComponent<TrainManager>(); }
    // The follower carries the first car's centre, not the train's front. Tests that need the
    // front add half a car's length.
    rd::SplineFollower& front(const std::string& path) { return *train(path).Cars.front()->Waggon; }

    std::filesystem::path dir;
};

// Turns the heading a quarter to the right on the ground plane: a heading of (0, 0, 1) gives (1,
// 0, 0). A dot product with it is positive to the right of the line and negative to the left, the
// same signs as the offsets in a level file.
rd::Vec3 rightOf(const rd::Spline& spline, float at) {
    const rd::Vec3 heading = spline.directionAt(at);
    return {heading.z, 0, -heading.x};
}

TEST_F(LevelBuilderLinesTest, BranchesLeaveOnAJunctionOfTheirSideAndComeBack) {
    struct Case {
        float offset;
        bool left;
    };
    for (const Case c : {Case{-8, true}, Case{8, false}}) {
        SCOPED_TRACE(c.offset);
        again();
        // The text goes through a formatter, so doubled braces stand for single ones, and the lone
        // pair takes the offset.
        auto& builder = play(rd::format(R"({{"track": [{{"straight": 100}}, {{"curve": 30, "radius": 200}},
            {{"straight": 200}}], "branches": [{{"from": 80, "to": 230, "offset": {}}}]}})",
                                        c.offset));
        ASSERT_EQ(builder.splines.size(), 2u);
        rd::Spline& main = *builder.splines[0];
        rd::Spline& branch = *builder.splines[1];

        // The point count serves as "none found", since no point has that index; the assertion
        // after the loop relies on it.
        std::size_t junction = main.pointCount();
        for (std::size_t i = 0; i < main.pointCount(); ++i)
            if (main.pointData<MDJunctionControl>(i)) junction = i;
        ASSERT_LT(junction, main.pointCount()) << "one point of the main line carries the junction";
        auto* data = main.pointData<MDJunctionControl>(junction);
        // The junction data sits on a control point, so the builder needs one close to the 80 m
        // where the branch leaves.
        EXPECT_NEAR(main.controlPointDistance(junction), 80, 0.5f);
        EXPECT_EQ(data->isLeft, c.left);
        EXPECT_EQ(data->isRight, !c.left);
        EXPECT_FALSE(data->UseJunction) << "the main line is taken until the lever is pushed";
        EXPECT_EQ(data->turnSlider.get(), object("/Canvas/Lever").getComponent<rd::Slider>());

        const auto out = main.connectionAt(junction);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(out->spline, &branch);
        EXPECT_EQ(out->point, 0u);
        EXPECT_NEAR(glm::distance(branch.positionAt(0), main.positionAt(80)), 0, 0.05f);
        // The connection names a point of the main line, which has to lie at the branch's `to`
        // distance, or a returning train would jump along the line.
        const auto back = branch.connectionAt(branch.pointCount() - 1);
        ASSERT_TRUE(back.has_value()) << "the branch leads back onto the main line";
        EXPECT_EQ(back->spline, &main);
        EXPECT_NEAR(main.controlPointDistance(back->point), 230, 0.5f);

        // Half way along it runs beside the main line at its offset.
        const rd::Vec3 middle = branch.positionAt(branch.length() / 2);
        // The branch is not as long as the stretch it bypasses, so half its length is no distance
        // on the main line. The nearest point is looked up instead.
        const float alongMain = main.nearestDistance(middle);
        EXPECT_NEAR(glm::dot(middle - main.positionAt(alongMain), rightOf(main, alongMain)), c.offset, 0.2f);
    }
}

TEST_F(LevelBuilderLinesTest, ATrainTakesTheBranchOnlyWhenItsJunctionIsSwitched) {
    for (bool switched : {false, true}) {
        SCOPED_TRACE(switched);
        again();
        auto& builder = play(R"({"track": [{"straight": 400}],
            "branches": [{"from": 60, "to": 220, "offset": -8}]})");
        rd::Spline& main = *builder.splines[0];
        rd::Spline& branch = *builder.splines[1];
        // Only the junction point carries this data. The switch is set while the train is still
        // inactive and short of the junction.
        for (std::size_t i = 0; i < main.pointCount(); ++i)
            if (auto* junction = main.pointData<MDJunctionControl>(i)) junction->UseJunction = switched;
        TrainManager& player = train("/Player");
        // The line, speed and start are set before the train is switched on, so it starts with
        // these values.
        player.Spline = &main;
        player.Speed = 20;
        player.Position = 30;
        object("/Player").setActive(true);

        // At 20 m/s from 30 the train's front has come 80 m, to about 110, which lies between the
        // junction at 60 and the return at 220.
        frames(240); // 4 s: the car is half way along the branch
        const rd::SplineFollower& body = front("/Player");
        EXPECT_EQ(body.spline.get(), switched ? &branch : &main);
        // After 13 s the train has run 260 m, to about 290 when it stays on the main line. The
        // detour costs a little of that, hence the lower limit of 240.
        frames(540); // 13 s: well past the branch's end
        EXPECT_EQ(body.spline.get(), &main);
        EXPECT_GT(body.position, 240);
    }
}

TEST_F(LevelBuilderLinesTest, ABranchWithAFinishHandsItsTrainOnInsteadOfJoining) {
    auto& builder = play(R"({"track": [{"straight": 400}],
        "branches": [{"from": 60, "to": 220, "offset": -8, "events": [{"at": 250, "type": "finish"}]}]})");
    rd::Spline& main = *builder.splines[0];
    rd::Spline& branch = *builder.splines[1];
    // With a connection here the train would go over to the main line, and the finish volume
    // belongs to the branch.
    EXPECT_FALSE(branch.connectionAt(branch.pointCount() - 1).has_value());
    // Beyond its return it lies on the main line for a train's length and more.
    const rd::Vec3 end = branch.positionAt(branch.length());
    EXPECT_NEAR(glm::distance(end, main.positionAt(main.nearestDistance(end))), 0, 0.1f);
    // The finish lies at 250, beyond the return at 220, so the branch has to run on past it, here
    // by at least 10 m.
    EXPECT_GE(main.nearestDistance(end), 260);
    rd::GameObject* finish = built("finish 250");
    ASSERT_NE(finish, nullptr);
    // An event's `at` counts along the main line even when it belongs to a branch. The expected
    // place is therefore found from the main line's point at 250 and not by measuring 250 m along
    // the branch.
    EXPECT_NEAR(glm::distance(finish->transform().position(),
                              branch.positionAt(branch.nearestDistance(main.positionAt(250)))),
                0, 0.1f)
        << "the finish stands on the branch";
}

TEST_F(LevelBuilderLinesTest, ALoopClosesAndOneThatDoesNotMeetItsStartIsRefused) {
    auto& loop = play(R"({"track": [{"straight": 100}, {"curve": 180, "radius": 40}, {"straight": 100},
        {"curve": 180, "radius": 40}], "loop": true})");
    ASSERT_TRUE(loop.built());
    EXPECT_TRUE(loop.splines[0]->closed);
    // Two straights of 100 m and two half circles of radius 40 make 200 + 2π × 40, about 451 m.
    EXPECT_NEAR(loop.splines[0]->length(), 200 + 2 * 3.14159f * 40, 1.0f);

    again();
    QuietLog quiet;
    // A straight of 100 m and a quarter turn of radius 40 end 40 m to the side and 140 m ahead of
    // the start, so the ends cannot be joined.
    auto& open = play(R"({"track": [{"straight": 100}, {"curve": 90, "radius": 40}], "loop": true})");
    EXPECT_FALSE(open.built());
    EXPECT_EQ(rd::Log::countContaining("level.json: loop: the track ends"), 1u);
}

TEST_F(LevelBuilderLinesTest, TheRivalRunsOnItsLineToAFinishOfItsOwnAndIsTheLevelsRival) {
    auto& builder = play(R"({"track": [{"straight": 300}], "events": [{"at": 250, "type": "finish"},
        {"at": 100, "type": "signal", "length": 50, "line": "rival"}],
        "rival": {"offset": 7, "train": "/Rivals/Express", "speed": 14, "start": 30}})");
    rd::GameObject* signal = built("Rival signal on 100");
    ASSERT_NE(signal, nullptr) << "the rival switches the lamps of a signal on its line";
    // The signal's distance is measured along the rival's line, since the event names that line.
    EXPECT_NEAR(glm::distance(signal->transform().position(), builder.splines[1]->positionAt(100)), 0, 0.1f);
    ASSERT_EQ(builder.splines.size(), 2u);
    TrainManager& rival = train("/Rivals/Express");
    EXPECT_TRUE(object("/Rivals/Express").activeSelf());
    EXPECT_EQ(rival.Spline.get(), builder.splines[1].get());
    EXPECT_EQ(rival.Speed, 14);
    EXPECT_EQ(rival.Position, 30);
    // The level's stats have to point at the scene's own train object, not at a copy.
    EXPECT_EQ(object("/Level").getComponent<LevelStats>()->TrainAI.get(), &object("/Rivals/Express"));
    // The file lists a finish for the main line alone; the builder adds this one at the same
    // distance on the rival's line.
    rd::GameObject* finish = built("Rival finish 250");
    ASSERT_NE(finish, nullptr);
    EXPECT_NE(finish->getComponent<LevelComplete>(), nullptr);
    EXPECT_NEAR(glm::distance(finish->transform().position(), builder.splines[1]->positionAt(250)), 0, 0.1f);

    frames(60);
    // The front starts at 30, so the centre of the 10 m car starts at 25. One second at 14 m/s
    // brings it to 39.
    EXPECT_NEAR(front("/Rivals/Express").position, 25 + 14, 0.5f) << "a car's centre, 5 m behind the front";
}

TEST_F(LevelBuilderLinesTest, ACrossingTrainReachesTheMainLineOnTimeBehindRedLamps) {
    auto& builder = play(R"({"track": [{"straight": 400}],
        "crossings": [{"at": 200, "train": "/Rivals/Freight", "speed": 10, "arrive": 6}]})");
    ASSERT_EQ(builder.splines.size(), 2u);
    rd::Spline& main = *builder.splines[0];
    rd::Spline& line = *builder.splines[1];
    // Two unit directions at right angles have a dot product of 0.
    EXPECT_NEAR(glm::dot(line.directionAt(0), main.directionAt(200)), 0, 1e-3f) << "at right angles";

    frames(360); // 6 s
    const TrainManager& freight = train("/Rivals/Freight");
    // The arrival time is meant for the train's front, and the follower gives the car's centre, so
    // half a car is added. At 10 m/s and 6 s the front has to start 60 m short of the main line.
    const float frontAt = front("/Rivals/Freight").position + freight.CarSize / 2;
    EXPECT_NEAR(glm::distance(line.positionAt(frontAt), main.positionAt(200)), 0, 0.5f);

    // The object's name holds its distance along the crossing line, rounded to whole metres. The
    // test has to round the same way to find it.
    rd::GameObject* on = built("Crossing 0 signal on " +
                               rd::format("{:.0f}", line.nearestDistance(main.positionAt(200)) - 30));
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->tag(), "SignalOn");
    auto* signal = on->getComponent<Signal>();
    ASSERT_NE(signal->red.get(), nullptr);
    // The volume stands on the crossing line, but its lamps are for the player and stand beside
    // the main line, at 200 − 30 = 170.
    EXPECT_NEAR(main.nearestDistance(signal->red->transform().position()), 170, 0.5f)
        << "the lamps stand 30 m before the crossing, beside the main line";
}

// A crossing set off by the player's train: its freight stands however long the run takes to
// come by, and reaches the main line `arrive` seconds after the player's train has passed `after`.
TEST_F(LevelBuilderLinesTest, ACrossingTrainWaitsForThePlayersTrainToPassItsStart) {
    auto& builder = play(R"({"track": [{"straight": 400}],
        "crossings": [{"at": 300, "train": "/Rivals/Freight", "speed": 10, "arrive": 4, "after": 100}]})");
    rd::Spline& main = *builder.splines[0];
    rd::Spline& line = *builder.splines[1];
    const TrainManager& freight = train("/Rivals/Freight");
    // One frame runs first, so that the freight has been put in its place before its position is
    // noted.
    frames(1);
    const float standing = front("/Rivals/Freight").position;
    frames(600); // 10 s with no player's train about
    EXPECT_NEAR(front("/Rivals/Freight").position, standing, 0.01f);

    rd::GameObject* start = built("Crossing 0 start 100");
    ASSERT_NE(start, nullptr);
    EXPECT_NEAR(main.nearestDistance(start->transform().position()), 100, 0.5f);
    // A bare collider with the player's tag stands in for the train. The trigger is called by
    // hand, so the moment of passing is exact and no train has to be driven there.
    rd::GameObject& body = rd::GameObject::create("Body", nullptr);
    body.setTag("Player");
    start->getComponent<CrossingStart>()->onTriggerEnter(*body.addComponent<rd::BoxCollider>());
    // The 4 s count from the trigger and not from the level's start, although more than 10 s have
    // passed by now.
    frames(240); // 4 s
    const float frontAt = front("/Rivals/Freight").position + freight.CarSize / 2;
    EXPECT_NEAR(glm::distance(line.positionAt(frontAt), main.positionAt(300)), 0, 0.5f)
        << "the freight reaches the main line 4 s after the player's train set it off";
}

TEST_F(LevelBuilderLinesTest, ATrainThatIsNotInTheSceneIsNamedWithTheFileAndThePlace) {
    QuietLog quiet;
    play(R"({"track": [{"straight": 300}], "rival": {"offset": 7, "train": "/Rivals/Nope", "speed": 14,
        "start": 30}})");
    // The message joins the level file, the path of the entry inside it and the scene path that
    // was looked up, so the mistake can be found from the log alone.
    EXPECT_EQ(
        rd::Log::countContaining("level.json: rival.train: no train with a TrainManager at /Rivals/Nope"),
        1u);
}

TEST_F(LevelBuilderLinesTest, EachHurdleGetsItsOwnButtonThatPushesItsLoadAway) {
    play(R"({"track": [{"straight": 300}], "events": [{"at": 100, "type": "hurdle"},
        {"at": 200, "type": "hurdle"}]})");
    for (int at : {100, 200}) {
        SCOPED_TRACE(at);
        // The buttons are named after the distance of their hurdle, which keeps two hurdles in one
        // level apart.
        rd::GameObject* button = object("/Canvas/Controls").find(rd::format("Hurdle{}", at));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->activeSelf()) << "shown only while the train is in the zone";
        auto* zone = built(rd::format("Hurdle zone {}", at))->getComponent<RemoveHurdle>();
        EXPECT_EQ(zone->RemoveBtn.get(), button);
        EXPECT_NE(zone->Hurdle->getComponent<TrainCrash>(), nullptr)
            << "the load wrecks a train that hits it";
    }
    rd::GameObject* first = built("Hurdle 100");
    rd::GameObject* second = built("Hurdle 200");
    const rd::Vec3 before = second->transform().position();
    auto* widget = object("/Canvas/Controls/Hurdle100").getComponent<rd::Button>();
    // The button is still hidden, as no train is in the zone, so its click binding is called
    // directly instead of being tapped.
    rd::EventBinding::callAll(widget->onClick, *widget, "onClick");
    frames(30);
    EXPECT_GT(first->transform().position().y, 2) << "pushed up and away";
    // The positions are compared exactly, because a button bound to the wrong load would move this
    // one.
    EXPECT_EQ(second->transform().position(), before) << "the other hurdle stays";
}

TEST_F(LevelBuilderLinesTest, CameraVolumesOfEachKindAndTheBrokenBridge) {
    play(R"({"track": [{"straight": 300}], "events": [{"at": 20, "type": "camera", "kind": "height"},
        {"at": 40, "type": "camera", "kind": "distance"}, {"at": 60, "type": "camera", "kind": "pose", "off": true},
        {"at": 250, "type": "fall"}]})");
    rd::GameObject& chase = object("/Chase");
    EXPECT_EQ(built("camera 20")->getComponent<ChangeAngle>()->Camera.get(), &chase);
    // The kind in the file decides which component the volume gets: "height" gives the plain angle
    // change, "distance" the mode change and "pose" the third one.
    auto* pullBack = built("camera 40")->getComponent<ChangeAngleMode>();
    EXPECT_EQ(pullBack->Camera.get(), &chase);
    ASSERT_NE(pullBack->spline.get(), nullptr) << "the lorry that the wider view shows setting off";
    // Building the level must not set the lorry going by itself.
    EXPECT_FALSE(pullBack->spline->enabled());
    EXPECT_NE(built("camera 60")->getComponent<ChangeAngleFall>(), nullptr);
    EXPECT_EQ(built("camera 60")->tag(), "AngleOff");
    // One fall event makes two objects: the edge that drops the train and the ravine that ends the
    // run.
    rd::GameObject* edge = built("Broken bridge 250");
    ASSERT_NE(edge, nullptr);
    EXPECT_NE(edge->getComponent<TrainFall>(), nullptr);
    EXPECT_NE(edge->getComponent<rd::AudioSource>(), nullptr) << "the fall sound";
    EXPECT_NE(built("Ravine 250")->getComponent<LevelFail>(), nullptr) << "what falls ends the run below";
}

TEST_F(LevelBuilderLinesTest, TheFilesEnvironmentChoosesTheSceneryTheLevelSpawns) {
    struct Case {
        const char* environment;
        const char* scenery;
        bool airport;
    };
    for (const Case c : {Case{"snow", "Drift", false}, Case{"airport", "Runway", true}}) {
        SCOPED_TRACE(c.environment);
        again();
        play(rd::format(R"({{"track": [{{"straight": 100}}], "environment": "{}"}})", c.environment));
        // The scenery is looked for only after a frame has run, as it is the level's spawner that
        // puts it there.
        frames(1);
        auto* spawner = object("/Level").getComponent<SpawnEnv>();
        // Of the two environments, the airport alone sets this flag.
        EXPECT_EQ(spawner->isAirport, c.airport);
        EXPECT_NE(object("/Level").find(rd::format("env_{}/{}", c.environment, c.scenery)), nullptr);
    }
    again();
    QuietLog quiet;
    play(R"({"track": [{"straight": 100}], "environment": "moon"})");
    EXPECT_EQ(rd::Log::countContaining("level.json: the environment \"moon\" has no template env_moon"), 1u);
}

TEST_F(LevelBuilderLinesTest, ValidateNamesWhatTheLevelNeedsOfTheScene) {
    const auto file = dir / "level.json";
    std::ofstream(file) << R"({"track": [{"straight": 300}], "environment": "moon",
        "events": [{"at": 20, "type": "camera"}, {"at": 250, "type": "finish"}],
        "rival": {"offset": 7, "train": "/Rivals/Express", "speed": 14, "start": 30},
        "crossings": [{"at": 150, "train": "/Rivals/Ghost", "speed": 10, "arrive": 20}]})";
    // The level object stays switched off here. The check reads the file itself and needs no built
    // level.
    auto* builder = object("/Level").getComponent<LevelBuilder>();
    builder->levelFile = file.string();
    // The canvas has no follow script, so this plants the fourth problem; the other three come
    // from the file and the scene.
    builder->chaseCamera = &object("/Canvas");
    std::vector<std::string> problems;
    LevelBuilder::findProblems(*builder, problems);
    // The problems are joined into one text, so their order does not matter to the test.
    std::string all;
    for (const std::string& problem : problems)
        all += problem + "\n";
    for (const char* says :
         {"the rival /Rivals/Express has no TrainSound",
          "names the train /Rivals/Ghost, which the scene does not hold",
          "the environment \"moon\" has no template env_moon", "chaseCamera carries no SmoothFollow"})
        EXPECT_NE(all.find(says), std::string::npos) << says << "\n" << all;
    // The exact count shows that the valid entries, the camera and the finish, raise no complaint.
    EXPECT_EQ(problems.size(), 4u) << all;
}

TEST_F(LevelBuilderLinesTest, TheIntroShotLooksAtTheStartOfTheLine) {
    auto& builder = play(R"({"track": [{"straight": 300}]})");
    rd::GameObject& shot = object("/Level/Cutscene");
    const rd::Vec3 start = builder.splines[0]->positionAt(40);
    // The camera has to stand well off the line, or the train would fill or block the view.
    EXPECT_GT(glm::distance(shot.transform().position(), start), 20);
    // A dot product above 0.99 means that the camera looks within about 8 degrees of the point 40
    // m along the line.
    EXPECT_GT(glm::dot(shot.transform().forward(), glm::normalize(start - shot.transform().position())),
              0.99f);
}

} // namespace
