/*
 * Checks the track itself: when its curve is rebuilt, how distances map to world positions, how
 * control points connect and carry data, and which faults are reported. The points are open fields
 * that a test can edit directly, so the track has to notice changes by itself, and queries bring
 * the curve up to date before they answer. Faults surface in two ways: calls with bad arguments
 * write an error line to the log, while the checks registered with the type return messages, which
 * problemsOf() collects.
 */
#include "platform/spline/Spline.h"

#include "TrackBuilding.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace rd;
using namespace track_building;

namespace {

class SplineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
    }

    // Runs the checks registered for the track's type directly and returns their messages, without
    // loading a scene. An empty result means that no check found a fault.
    static std::vector<std::string> problemsOf(const Spline& track) {
        std::vector<std::string> problems;
        for (const auto& check : track.typeInfo().allChecks())
            check(track, problems);
        return problems;
    }
};

// Settings a scene attaches to a point, as the game's junction levers are.
class PointSettings : public Component {};

} // namespace

TEST_F(SplineTest, EditedPointsNeedARefreshThatRebuildsTheCurve) {
    Spline& track = straightTrack();
    track.refresh();
    EXPECT_FALSE(track.needsRefresh());
    EXPECT_NEAR(track.length(), 30, 1e-3f);
    // Stands for what a mesh built from this curve would remember: a different revision later
    // means that the mesh is out of date.
    const std::uint64_t meshMadeAt = track.revision();

    track.points[3].position = {0, 0, 50};
    EXPECT_TRUE(track.needsRefresh());
    track.refresh();
    EXPECT_FALSE(track.needsRefresh());
    EXPECT_NEAR(track.length(), 50, 1e-3f);
    EXPECT_NE(track.revision(), meshMadeAt);
    // Reading the revision must not change it.
    EXPECT_EQ(track.revision(), track.revision());

    track.addPoint({0, 0, 60});
    EXPECT_TRUE(track.needsRefresh());
    // Queries never answer from an outdated curve, refreshed or not.
    EXPECT_NEAR(track.length(), 60, 1e-3f);
    EXPECT_FALSE(track.needsRefresh());

    track.closed = true;
    EXPECT_TRUE(track.needsRefresh());
    track.refresh();
    // The way out is 60 long and closing the track adds a way back of about the same length, so
    // roughly 120 in all.
    EXPECT_GT(track.length(), 119);
}

TEST_F(SplineTest, AnswersInWorldSpaceThroughItsObject) {
    GameObject& yard = GameObject::create("Yard");
    yard.transform().setPosition({100, 5, 0});
    yard.transform().setEulerAngles({0, 90, 0}); // the track's +Z runs along world +X
    Spline& track = makeTrack("Siding", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, false, &yard);

    expectNear(track.positionAt(0), {100, 5, 0});
    expectNear(track.positionAt(15), {115, 5, 0});
    expectNear(track.directionAt(15), {1, 0, 0});
    expectNear(track.rotationAt(15) * kForward, {1, 0, 0});
    // The point is 12 along the track, 4 above it and 1 to the side; only the part along the track
    // counts.
    EXPECT_NEAR(track.nearestDistance({112, 9, 1}), 12, 1e-3f);
    EXPECT_NEAR(track.controlPointDistance(1), 10, 1e-3f);

    // Moving or scaling the object moves the track with it; distances are world units.
    EXPECT_FALSE(track.needsRefresh());
    // The scale changes on the parent, not on the track's own object, and still makes the curve
    // outdated. Local length 20 becomes 40 world units, so the end moves from x = 120 to x = 140.
    yard.transform().setLocalScale({2, 2, 2});
    EXPECT_TRUE(track.needsRefresh());
    EXPECT_NEAR(track.length(), 40, 1e-3f);
    expectNear(track.positionAt(40), {140, 5, 0});
}

TEST_F(SplineTest, SamplesForTheTrackMeshAreInWorldSpace) {
    GameObject& yard = GameObject::create("Yard");
    yard.transform().setPosition({0, 2, 50});
    Spline& track = makeTrack("Siding", {{0, 0, 0}, {0, 0, 10}, {0, 0, 22}}, false, &yard);

    const std::vector<SplinePoint> samples = track.sampleEvery(5);
    ASSERT_EQ(samples.size(), 6u); // 0, 5, 10, 15, 20 and the end at 22
    // Leaves out the last sample, which is not a full step on: it lies 2 units after the one at
    // 20, at z = 50 + 22 = 72.
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        expectNear(samples[i].position, {0, 2, 50 + 5.0f * static_cast<float>(i)});
        expectNear(samples[i].tangent, kForward);
    }
    expectNear(samples.back().position, {0, 2, 72});
}

// Expects point 1 of Main to lead to point 0 of Branch and to hold the Lever object as its data.
// Point data is looked up by component type, so it reads as null until that object has such a
// component, and for a point without data.
TEST_F(SplineTest, ConnectionsAndPointDataComeFromSceneData) {
    load("SplineTracks");
    auto* main = Scene::active()->find("/Tracks/Main")->getComponent<Spline>();
    auto* branch = Scene::active()->find("/Tracks/Branch")->getComponent<Spline>();
    ASSERT_TRUE(main && branch);

    const auto connection = main->connectionAt(1);
    ASSERT_TRUE(connection.has_value());
    EXPECT_EQ(connection->spline, branch);
    EXPECT_EQ(connection->point, 0u);
    EXPECT_FALSE(main->connectionAt(2).has_value());
    // The branch starts where the main line's point 1 lies.
    expectNear(branch->positionAt(0), main->positionAt(main->controlPointDistance(1)));

    GameObject* lever = main->pointDataObject(1);
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(lever->name(), "Lever");
    EXPECT_EQ(main->pointData<PointSettings>(1), nullptr);
    auto* settings = lever->addComponent<PointSettings>();
    EXPECT_EQ(main->pointData<PointSettings>(1), settings);
    EXPECT_EQ(main->pointData<PointSettings>(0), nullptr);
    EXPECT_TRUE(problemsOf(*main).empty());
}

TEST_F(SplineTest, ConnectionThatLeadsNowhereReadsAsNone) {
    QuietLog quiet;
    Spline& main = straightTrack("Main");
    Spline& branch = makeTrack("Branch", {{0, 0, 10}, {5, 0, 20}});

    main.connect(1, branch, 0);
    ASSERT_TRUE(main.connectionAt(1).has_value());
    // connect() checks the target index at once and leaves the point unconnected when it refuses.
    main.connect(2, branch, 9); // refused: the branch has two points
    EXPECT_FALSE(main.connectionAt(2).has_value());
    EXPECT_EQ(Log::countContaining("cannot connect control point 2 to point 9"), 1u);

    // Writing the field goes round the check in connect(), so connectionAt() has to test the index
    // again when it is read.
    main.points[1].connectedPoint = 5; // a later edit that points past the branch's end
    EXPECT_FALSE(main.connectionAt(1).has_value());
    EXPECT_EQ(Log::countContaining("leads to point 5 of /Branch (Spline), which has 2 control points"), 1u);

    // A piece of track that has gone simply ends the line.
    main.connect(1, branch, 1);
    GameObject::destroy(&branch.gameObject());
    frames(1);
    // Counted here because the two faults above have already logged their lines. The vanished
    // branch must add none; point 7 adds one, since Main has only points 0 to 3.
    const std::size_t errorsBefore = Log::lines().size();
    EXPECT_FALSE(main.connectionAt(1).has_value());
    EXPECT_FALSE(main.connectionAt(7).has_value());
    EXPECT_EQ(Log::lines().size(), errorsBefore + 1); // only the missing point 7
}

// Each case spoils a new four-point track that had no problems before, so the single message
// expected can come only from that edit. Other has points 0 and 1, which makes 2 the first index
// past its end.
TEST_F(SplineTest, SceneChecksNameTheFaultyPoint) {
    Spline& other = makeTrack("Other", {{0, 0, 0}, {0, 0, 5}});
    struct Case {
        const char* fault;
        std::function<void(Spline&)> make;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"one point", [](Spline& s) { s.points.resize(1); },
         "the track has 1 control points; it needs at least two"},
        {"not finite", [](Spline& s) { s.points[2].position.y = std::nanf(""); },
         "points[2].position is not a finite position"},
        {"past the end",
         [&](Spline& s) { s.points[3].connectedSpline = &other, s.points[3].connectedPoint = 2; },
         "points[3].connectedPoint is 2, but /Other (Spline) has 2 control points"},
        {"negative",
         [&](Spline& s) { s.points[0].connectedSpline = &other, s.points[0].connectedPoint = -1; },
         "points[0].connectedPoint is -1"},
        {"no track", [](Spline& s) { s.points[1].connectedPoint = 1; },
         "points[1].connectedPoint is 1 but connectedSpline is empty"},
        {"itself", [](Spline& s) { s.points[1].connectedSpline = &s, s.points[1].connectedPoint = 1; },
         "points[1] is connected to itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Spline& track = straightTrack();
        EXPECT_TRUE(problemsOf(track).empty());
        c.make(track);
        const std::vector<std::string> problems = problemsOf(track);
        // Stops the test here if there is no message, because the next line reads the first one.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST_F(SplineTest, PointIndexPastTheEndIsAnErrorLine) {
    QuietLog quiet;
    Spline& track = straightTrack("Line");
    // With four points the last valid index is 3, so 4 is the first one refused. Reading, setting
    // and disconnecting each log one line and otherwise do nothing.
    EXPECT_EQ(track.pointDataObject(4), nullptr);
    track.setPointData(9, &track.gameObject());
    track.disconnect(4);
    EXPECT_EQ(Log::countContaining("/Line (Spline): cannot"), 3u);
    EXPECT_EQ(Log::countContaining("the track has 4 control points"), 3u);
}
