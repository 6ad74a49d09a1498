/*
 * Builds levels from short JSON texts in an empty scene and checks the geometry of the track, the
 * volumes placed along it, the data handed on and the errors for bad files. Most tests call
 * build(), which writes the text to a file, gives a fresh object a builder and runs it at once, so
 * no frame is needed before looking at the result. Splines are then measured by distance, and
 * objects are found by names that hold their distance. Bad files must leave no spline and no child
 * behind, only one line in the log.
 */
#include "game/run/LevelBuilder.h"

#include "game/run/ChangeTrain.h"
#include "game/run/LevelStats.h"
#include "game/track/ChangeAngle.h"
#include "game/track/Chapy_Script.h"
#include "game/track/CrossAvoid.h"
#include "game/track/FreezeBody.h"
#include "game/track/LevelComplete.h"
#include "game/track/LevelFail.h"
#include "game/track/PlaySound.h"
#include "game/track/RemoveHurdle.h"
#include "game/track/Signal.h"
#include "game/track/TrainCrash.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

class LevelBuilderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
        // One folder per test: ctest runs the tests side by side.
        dir = std::filesystem::temp_directory_path() /
              ("raildrive-levels-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }

    // Builds the level written as `text` and returns its builder.
    LevelBuilder& build(const std::string& text) {
        const auto file = dir / "level.json";
        std::ofstream(file) << text;
        // A new holder for each call keeps the cases of a table apart, although all of them write
        // to the same file name.
        auto& holder = rd::GameObject::create("Level holder");
        auto* builder = holder.addComponent<LevelBuilder>();
        builder->levelFile = file.string();
        // The bad-file tests expect exactly one line in the log, so lines from loading the scene
        // or from an earlier case have to go first.
        rd::Log::clearHistory();
        builder->Build();
        return *builder;
    }

    // Null when the builder made no such object; the builder's results hang below a child called
    // "Level".
    rd::GameObject* child(LevelBuilder& builder, const std::string& name) {
        return builder.gameObject().find("Level/" + name);
    }

    std::filesystem::path dir;
};

// The direction at the full length is where the last piece leaves off, so it shows the sum of the
// turns.
rd::Vec3 endHeading(const rd::Spline& spline) {
    return spline.directionAt(spline.length());
}

// A piece list with what it should add up to: the length along the line in metres, the unit
// heading at its end and the height reached there.
struct TrackCase {
    const char* track;
    float length;
    rd::Vec3 heading;
    float endHeight;
};

TEST_F(LevelBuilderTest, PiecesLayATrackOfTheirLengthAndTurn) {
    // A track starts towards +z, and a positive angle turns right, towards +x. A quarter turn of
    // radius 80 measures 80 × π/2 = 125.66 m. A slope's length is its run on the ground, so 40
    // with a rise of 4 gives √(1600 + 16) = 40.2 m of track.
    const TrackCase cases[] = {
        {R"([{"straight": 60}])", 60.0f, {0, 0, 1}, 0},
        {R"([{"curve": 90, "radius": 80}])", 125.66f, {1, 0, 0}, 0},
        {R"([{"curve": -90, "radius": 80}])", 125.66f, {-1, 0, 0}, 0},
        {R"([{"straight": 30}, {"curve": 180, "radius": 20}, {"straight": 30}])", 122.83f, {0, 0, -1}, 0},
        {R"([{"slope": 40, "rise": 4}])", 40.2f, glm::normalize(rd::Vec3(0, 4, 40)), 4},
        {R"([{"bridge": 50}, {"tunnel": 80}, {"station": 40}])", 170.0f, {0, 0, 1}, 0},
    };
    for (const auto& c : cases) {
        auto& builder = build(std::string(R"({"track": )") + c.track + "}");
        ASSERT_EQ(builder.splines.size(), 1u) << c.track;
        const rd::Spline& spline = *builder.splines[0];
        EXPECT_NEAR(spline.length(), c.length, 0.25f) << c.track;
        const rd::Vec3 heading = endHeading(spline);
        // For two unit vectors a dot product this near 1 means less than 3 degrees between them.
        EXPECT_NEAR(glm::dot(heading, c.heading), 1.0f, 1e-3f) << c.track;
        EXPECT_NEAR(spline.positionAt(spline.length()).y, c.endHeight, 1e-3f) << c.track;
        EXPECT_TRUE(spline.gameObject().compareTag("Splines")) << c.track;
    }
}

TEST_F(LevelBuilderTest, BridgeTunnelAndStationStandAlongTheTrackWithTheirModels) {
    auto& builder = build(R"({"track": [{"bridge": 50}, {"tunnel": 80}, {"station": 40}]})");
    const rd::Spline& spline = *builder.splines[0];
    struct Expected {
        const char* name;
        const char* model;
        float at;
    };
    // Names hold the distance where a piece starts, while the model may stand elsewhere. The
    // bridge covers 0 to 50 and stands at its middle, 25; the tunnel from 50 to 130 has a portal
    // at each end; the station from 130 to 170 stands at 150.
    const Expected expected[] = {
        {"Bridge 0", "bridge_steel", 25},
        {"Tunnel in 50", "tunnel_portal", 50},
        {"Tunnel out 50", "tunnel_portal", 130},
        {"Station 130", "station", 150},
    };
    for (const auto& e : expected) {
        rd::GameObject* object = child(builder, e.name);
        ASSERT_NE(object, nullptr) << e.name;
        EXPECT_EQ(object->getComponent<rd::MeshRenderer>()->model, e.model);
        EXPECT_NEAR(glm::distance(object->transform().position(), spline.positionAt(e.at)), 0.0f, 0.05f)
            << e.name;
    }
}

// One event with the object it should make; `reacts` tells whether that object carries the
// component for its type.
struct EventCase {
    const char* event;
    const char* name;
    const char* tag;
    std::function<bool(rd::GameObject&)> reacts;
};

// Hides the component type behind one common signature, so that rows for different components fit
// in one table.
template <class T> std::function<bool(rd::GameObject&)> has() {
    return [](rd::GameObject& object) { return object.getComponent<T>() != nullptr; };
}

TEST_F(LevelBuilderTest, EventsStandAtTheirDistanceFacingAlongTheTrackWithTheirTag) {
    // The signal event appears twice because it makes two volumes: one that switches on at 50 and
    // one that switches off at 50 + 30 = 80. "off" changes only the tag of a camera or freeze
    // volume; the component stays the same.
    const EventCase cases[] = {
        {R"({"at": 50, "type": "finish"})", "finish 50", "Untagged", has<LevelComplete>()},
        {R"({"at": 50, "type": "fail"})", "fail 50", "Untagged", has<LevelFail>()},
        {R"({"at": 50, "type": "crossing"})", "crossing 50", "Untagged", has<CrossAvoid>()},
        {R"({"at": 50, "type": "camera"})", "camera 50", "AngleOn", has<ChangeAngle>()},
        {R"({"at": 50, "type": "camera", "off": true})", "camera 50", "AngleOff", has<ChangeAngle>()},
        {R"({"at": 50, "type": "freeze"})", "freeze 50", "FreezeOn", has<FreezeBody>()},
        {R"({"at": 50, "type": "freeze", "off": true})", "freeze 50", "FreezeOff", has<FreezeBody>()},
        {R"({"at": 50, "type": "swap"})", "swap 50", "Untagged", has<Chapy_Script>()},
        {R"({"at": 50, "type": "sound"})", "sound 50", "Untagged", has<PlaySound>()},
        {R"({"at": 50, "type": "train change"})", "train change 50", "Untagged", has<ChangeTrain>()},
        {R"({"at": 50, "type": "hurdle"})", "Hurdle zone 50", "Untagged", has<RemoveHurdle>()},
        {R"({"at": 50, "type": "signal", "length": 30})", "Signal on 50", "SignalOn", has<Signal>()},
        {R"({"at": 50, "type": "signal", "length": 30})", "Signal off 80", "SignalOff", has<Signal>()},
    };
    for (const auto& c : cases) {
        // The track turns, so standing at 50 along it is not the same as 50 from the start.
        auto& builder =
            build(std::string(R"({"track": [{"straight": 20}, {"curve": 90, "radius": 60}], "events": [)") +
                  c.event + "]}");
        rd::GameObject* volume = child(builder, c.name);
        ASSERT_NE(volume, nullptr) << c.event << " " << c.name;
        const rd::Spline& spline = *builder.splines[0];
        // Zones stand over the stretch that starts at the event: a swap zone of 40 m, a hurdle's 10 m.
        const std::string name = c.name;
        // A volume's position is its centre. A zone of 40 m from 50 is centred at 70 and one of 10
        // m at 55; the others stand at their distance itself.
        const float at = name == "Signal off 80"    ? 80.0f
                         : name == "swap 50"        ? 70.0f
                         : name == "Hurdle zone 50" ? 55.0f
                                                    : 50.0f;
        EXPECT_NEAR(glm::distance(volume->transform().position(), spline.positionAt(at)), 0.0f, 0.05f)
            << c.event;
        // A volume that did not turn with the curve would stand askew across the track.
        EXPECT_NEAR(glm::dot(volume->transform().forward(), spline.directionAt(at)), 1.0f, 1e-3f) << c.event;
        EXPECT_EQ(volume->tag(), c.tag) << c.event;
        EXPECT_TRUE(c.reacts(*volume)) << c.event;
        auto* box = volume->getComponent<rd::BoxCollider>();
        ASSERT_NE(box, nullptr) << c.event;
        // The volumes must let the train pass through while noticing it, unlike the solid
        // obstacles.
        EXPECT_TRUE(box->isTrigger) << c.event;
    }
}

TEST_F(LevelBuilderTest, SignalVolumesShareOneLampPairAndCrashAndBuffersAreSolidObstacles) {
    auto& builder = build(R"({"track": [{"straight": 120}], "events": [
        {"at": 20, "type": "signal", "length": 30}, {"at": 100, "type": "crash"}, {"at": 118, "type": "buffers"}]})");
    auto* on = child(builder, "Signal on 20")->getComponent<Signal>();
    auto* off = child(builder, "Signal off 50")->getComponent<Signal>();
    // Both volumes have to hold the same lamp objects, or the second would switch a pair that the
    // player is not looking at.
    EXPECT_EQ(on->red.get(), off->red.get());
    EXPECT_EQ(on->green.get(), off->green.get());
    EXPECT_EQ(on->red->getComponent<rd::MeshRenderer>()->model, "signal_red");

    rd::GameObject* crash = child(builder, "Crash 100");
    ASSERT_NE(crash, nullptr);
    EXPECT_NE(crash->getComponent<TrainCrash>(), nullptr);
    // Not a trigger, so the train really hits it.
    EXPECT_FALSE(crash->getComponent<rd::BoxCollider>()->isTrigger);

    // The end of a line where the mission says stop: a buffer stop, and a loss that says so.
    rd::GameObject* buffers = child(builder, "Buffers 118");
    ASSERT_NE(buffers, nullptr);
    EXPECT_EQ(buffers->getComponent<rd::MeshRenderer>()->model, "buffer_stop");
    // The crash component is the same for both obstacles; the reason is what tells the lost run's
    // cause apart.
    EXPECT_EQ(buffers->getComponent<TrainCrash>()->reason, LoseReason::Buffers);
    EXPECT_FALSE(buffers->getComponent<rd::BoxCollider>()->isTrigger);
}

TEST_F(LevelBuilderTest, RivalLineRunsAlongsideAtItsOffset) {
    auto& builder =
        build(R"({"track": [{"straight": 40}, {"curve": 90, "radius": 60}], "rival": {"offset": 6}})");
    ASSERT_EQ(builder.splines.size(), 2u);
    const rd::Spline& main = *builder.splines[0];
    const rd::Spline& rival = *builder.splines[1];
    // These distances lie on the straight part, where both lines are equally long. In the curve,
    // equal distances are no longer side by side.
    for (float at : {0.0f, 20.0f, 40.0f}) {
        const rd::Vec3 side = rival.positionAt(at) - main.positionAt(at);
        EXPECT_NEAR(glm::length(side), 6.0f, 0.05f) << at;
        EXPECT_GT(side.x, 5.9f) << "to the right of the main line at " << at;
    }
    // Around the right-hand curve the rival line runs on the inside, so it is shorter.
    EXPECT_NEAR(rival.length(), 40 + 54 * 3.14159f / 2, 0.5f);
}

TEST_F(LevelBuilderTest, LevelDataReachesTheBuilderAndTheLevelStats) {
    const auto file = dir / "stats.json";
    std::ofstream(file) << R"({"track": [{"straight": 60}], "mission": "Reach the station in time",
                              "time": 90, "environment": "Desert"})";
    auto& holder = rd::GameObject::create("Level 3");
    // The stats sit on the same object as the builder, which is how the level's data finds them.
    auto* stats = holder.addComponent<LevelStats>();
    auto* builder = holder.addComponent<LevelBuilder>();
    builder->levelFile = file.string();
    // Build() is not called here: the component builds by itself when it starts, as it does in a
    // running game.
    frames(1); // builds when the scene starts

    ASSERT_TRUE(builder->built());
    EXPECT_EQ(builder->missionText, "Reach the station in time");
    EXPECT_EQ(builder->time, 90.0f);
    EXPECT_EQ(builder->environment, "Desert");
    EXPECT_EQ(stats->missionText, "Reach the station in time");
    EXPECT_EQ(stats->time, 90.0f);
    ASSERT_EQ(stats->splines.size(), 1u);
    // The stats refer to the builder's own spline, so a change to one is seen by the other.
    EXPECT_EQ(stats->splines[0].get(), builder->splines[0].get());
}

TEST_F(LevelBuilderTest, RebuildingReplacesTheEarlierLevel) {
    auto& builder = build(R"({"track": [{"straight": 60}]})");
    builder.Build();
    // A frame runs before the count, so that whatever a frame still adds or removes is included.
    frames(1);
    EXPECT_EQ(builder.gameObject().childCount(), 1u);
    EXPECT_EQ(builder.splines.size(), 1u);
}

// A broken level file with a part of the message it should cause. The messages give the entry's
// path, such as track[1].radius, or line and column when the text is not valid JSON.
struct BadCase {
    const char* text;
    const char* says;
};

TEST_F(LevelBuilderTest, BadFileIsOneErrorLineAndBuildsNothing) {
    // Derived distances are checked too: a signal at 40 without a length takes 40 m, so its far
    // end at 80 is past the track's 60. 1e400 is too large for a double and fails in the JSON
    // parser; 1e39 fits a double but not a float, so the builder refuses it. Two pieces of 40000 m
    // pass one by one, but their sum is over the limit of 50000.
    const BadCase cases[] = {
        {R"({"track": [)", "level.json:1:"},
        {R"([1, 2])", "level.json: the file: a level is a JSON object"},
        {R"({"mission": "no track"})", "level.json: track: a level needs a non-empty list"},
        {R"({"track": [{"loop": 3}]})", "level.json: track[0]: a track piece names exactly one"},
        {R"({"track": [{"straight": 10, "bridge": 10}]})",
         "level.json: track[0]: a track piece names exactly one"},
        {R"({"track": [{"straight": 10}, {"curve": 90}]})",
         "level.json: track[1].radius: a curve needs a radius"},
        {R"({"track": [{"curve": 0, "radius": 10}]})", "level.json: track[0].curve: the angle is not 0"},
        {R"({"track": [{"straight": -5}]})", "level.json: track[0].straight: the length is above 0"},
        {R"({"track": [{"straight": "long"}]})", "level.json: track[0].straight: is not a number"},
        {R"({"track": [{"slope": 20}]})", "level.json: track[0].rise: a slope needs a rise"},
        {R"({"track": [{"straight": 60}], "time": -1})", "level.json: time: the time limit"},
        {R"({"track": [{"straight": 60}], "events": [{"at": 70, "type": "finish"}]})",
         "level.json: events[0].at: 70 lies beyond the end of the track at 60"},
        {R"({"track": [{"straight": 60}], "events": [{"at": 40, "type": "signal"}]})",
         "level.json: events[0].at: 80 lies beyond the end"},
        {R"({"track": [{"straight": 60}], "events": [{"at": 10, "type": "teleport"}]})",
         "level.json: events[0].type: \"teleport\" is none of"},
        {R"({"track": [{"straight": 60}], "events": [{"type": "finish"}]})", "level.json: events[0].at"},
        {R"({"track": [{"straight": 60}], "rival": {"offset": 0}})", "level.json: rival.offset"},
        {R"({"track": [{"straight": 300}], "branches": [{"from": 100, "to": 400, "offset": -8}]})",
         "level.json: branches[0].to: 400 lies beyond the end of the track at 300"},
        {R"({"track": [{"straight": 300}], "crossings": [{"at": 200, "train": "/Rivals/Freight", "speed": 8,
            "arrive": 5, "after": 250}]})",
         "level.json: crossings[0].after: is 250; the train is set off before the crossing at 200"},
        // Numbers that a double or a float cannot hold, and lines too long to build.
        {R"({"track": [{"straight": 1e400}]})", "level.json:1:25: malformed JSON: number overflow"},
        {R"({"track": [{"straight": 1e39}]})", "level.json: track[0].straight: is not a number"},
        {R"({"track": [{"straight": 40000}, {"straight": 40000}]})",
         "level.json: track: the track is longer than 50000 m"},
        {R"({"track": [{"curve": 90, "radius": 1e38}]})", "level.json: track: the track is longer than"},
        {R"({"track": [{"straight": 60}], "time": 1e300})", "level.json: time: the time limit"},
    };
    QuietLog quiet;
    for (const auto& c : cases) {
        auto& builder = build(c.text);
        EXPECT_FALSE(builder.built()) << c.text;
        EXPECT_TRUE(builder.splines.empty()) << c.text;
        // The file is refused as a whole: even when the track itself is valid and only an event is
        // wrong, no half-built level stays behind.
        EXPECT_EQ(builder.gameObject().childCount(), 0u) << c.text;
        // This stops the test when there is no line, since the next check reads the first one.
        ASSERT_EQ(rd::Log::lines().size(), 1u) << c.text;
        EXPECT_NE(rd::Log::lines()[0].find(c.says), std::string::npos) << c.text << "\n"
                                                                       << rd::Log::lines()[0];
    }
}

TEST_F(LevelBuilderTest, DeepNestingIsRefusedBeforeItIsWalked) {
    QuietLog quiet;
    // The 200000 brackets are never closed, so the text is malformed as well. The message about
    // depth shows that the limit strikes first, before a recursive walk could use up the stack.
    auto& builder = build(R"({"track": [{"straight": 60}], "mission": )" + std::string(200000, '[') + "]}");
    EXPECT_FALSE(builder.built());
    ASSERT_EQ(rd::Log::lines().size(), 1u);
    EXPECT_NE(rd::Log::lines()[0].find("level.json:1:"), std::string::npos) << rd::Log::lines()[0];
    EXPECT_NE(rd::Log::lines()[0].find("nested more than 64 levels deep"), std::string::npos)
        << rd::Log::lines()[0];
}

TEST_F(LevelBuilderTest, MissingFileIsNamedInItsErrorLine) {
    QuietLog quiet;
    // The builder is set up by hand, because build() would create the file whose absence is
    // tested.
    auto& holder = rd::GameObject::create("Level holder");
    auto* builder = holder.addComponent<LevelBuilder>();
    builder->levelFile = (dir / "no-such-level.json").string();
    rd::Log::clearHistory();
    builder->Build();
    EXPECT_FALSE(builder->built());
    ASSERT_EQ(rd::Log::lines().size(), 1u);
    EXPECT_NE(rd::Log::lines()[0].find("no-such-level.json"), std::string::npos) << rd::Log::lines()[0];
}

} // namespace

namespace {

TEST_F(LevelBuilderTest, ShippedLevelFilesBuildCleanly) {
    // The levels come from the asset folder of the source tree, so a new level file is covered
    // without a change here.
    const std::filesystem::path levels = std::filesystem::path(RAILDRIVE_ASSETS_DIR) / "levels";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(levels)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // The text is copied into the test's own level.json, so the log names that file; the
        // failure message adds the real path.
        auto& builder = build(text);
        // The part after << is evaluated only on failure. That matters here, as the log can be
        // empty after a good build and then has no first line.
        EXPECT_TRUE(builder.built()) << entry.path() << "\n" << rd::Log::lines().front();
    }
    // Without this the test would pass on an empty folder, having checked nothing.
    EXPECT_GT(files, 0) << "no level files in " << levels;
}

TEST_F(LevelBuilderTest, ValidateReportsAnUnusableLevelFile) {
    QuietLog quiet;
    struct Case {
        const char* text;
        const char* says;
    };
    // A null `says` marks a level that should raise no problem.
    const Case cases[] = {
        {R"({"track": [{"straight": 60}]})", nullptr},
        {R"({"track": []})", "track: a level needs a non-empty list"},
    };
    for (const auto& c : cases) {
        auto& builder = build(c.text);
        std::vector<std::string> problems;
        // The check reads the builder's file again, so it has to run before the next case
        // overwrites level.json.
        LevelBuilder::findProblems(builder, problems);
        if (!c.says) {
            EXPECT_TRUE(problems.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    }
    auto& unnamed = rd::GameObject::create("No file");
    std::vector<std::string> problems;
    // This builder has no file name at all, which is reported as the single problem and not as a
    // file that cannot be read.
    LevelBuilder::findProblems(*unnamed.addComponent<LevelBuilder>(), problems);
    EXPECT_EQ(problems, std::vector<std::string>{"names no level file to build"});
}

} // namespace
