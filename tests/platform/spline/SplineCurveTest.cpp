#include "platform/spline/SplineCurve.h"

#include "platform/core/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace rd;

namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

std::vector<Vec3> circle(float radius, int count) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({radius * std::sin(angle), 0, radius * std::cos(angle)});
    }
    return points;
}

// A track that winds left and right and climbs while it heads along +Z, with uneven spacing
// and one repeated point.
std::vector<Vec3> windingTrack() {
    return {{0, 0, 0}, {6, 0, 15}, {-4, 1, 22}, {-4, 1, 22}, {3, 2, 40}, {0, 2, 44}, {8, 0, 70}};
}

// Quietens the log for tests that provoke errors on purpose and starts a fresh history.
struct QuietLog {
    QuietLog() {
        Log::setEcho(false);
        Log::clearHistory();
    }
    ~QuietLog() { Log::setEcho(true); }
};

} // namespace

TEST(SplineCurve, StraightLineRunsAtUnitSpeedAlongIt) {
    // Evenly and unevenly spaced points on one line give the same straight track.
    for (const auto& points : {std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}},
                               std::vector<Vec3>{{0, 0, 0}, {0, 0, 2}, {0, 0, 27}, {0, 0, 30}}}) {
        const SplineCurve line("line", points);
        EXPECT_NEAR(line.length(), 30, 1e-3f);
        for (float s : {0.0f, 1.0f, 12.5f, 29.0f, 30.0f}) {
            expectNear(line.positionAt(s), {0, 0, s});
            expectNear(line.tangentAt(s), kForward);
        }
    }
}

TEST(SplineCurve, OpenCurveClampsAndClosedCurveWrapsDistances) {
    const SplineCurve line("line", {{0, 0, 0}, {0, 0, 10}});
    expectNear(line.positionAt(-5), {0, 0, 0});
    expectNear(line.positionAt(15), {0, 0, 10});

    const SplineCurve loop("loop", circle(10, 8), true);
    const float length = loop.length();
    expectNear(loop.positionAt(length + 3), loop.positionAt(3));
    expectNear(loop.positionAt(-3), loop.positionAt(length - 3));
    EXPECT_NEAR(loop.wrapDistance(-3), length - 3, 1e-3f);
}

TEST(SplineCurve, ClosedCircleIsNearlyRound) {
    const float radius = 50;
    const SplineCurve loop("roundhouse", circle(radius, 16), true);
    EXPECT_NEAR(loop.length(), 2 * std::numbers::pi_v<float> * radius,
                0.002f * 2 * std::numbers::pi_v<float> * radius);
    for (float s = 0; s < loop.length(); s += 3.7f)
        EXPECT_NEAR(glm::length(loop.positionAt(s)), radius, 0.1f);
}

TEST(SplineCurve, PassesThroughEveryControlPointSmoothly) {
    for (bool closed : {false, true}) {
        const SplineCurve track("track", windingTrack(), closed);
        for (std::size_t k = 0; k < track.pointCount(); ++k) {
            const float at = track.controlPointDistance(k);
            expectNear(track.positionAt(at), track.point(k));
            // No kink at the point: the direction just before and just after agree.
            if ((at > 0.1f && at < track.length() - 0.1f) || closed) {
                EXPECT_GT(glm::dot(track.tangentAt(at - 0.002f), track.tangentAt(at + 0.002f)), 0.99f)
                    << "point " << k;
            }
        }
    }
}

TEST(SplineCurve, OpenEndsLeaveAlongTheirChords) {
    const SplineCurve bend("bend", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    expectNear(bend.tangentAt(0), kRight, 0.02f);
    expectNear(bend.tangentAt(bend.length()), kForward, 0.02f);
}

TEST(SplineCurve, DistanceMovesAtUnitSpeedAndOnlyForward) {
    const SplineCurve track("track", windingTrack());
    const float step = 0.5f;
    float chords = 0;
    Vec3 previous = track.positionAt(0);
    for (float s = step; s <= track.length(); s += step) {
        const Vec3 here = track.positionAt(s);
        const float chord = glm::length(here - previous);
        EXPECT_NEAR(chord, step, 0.002f) << "at " << s;
        EXPECT_GT(here.z, previous.z) << "at " << s; // the track never turns back along +Z
        chords += chord;
        previous = here;
    }
    EXPECT_NEAR(chords + glm::length(track.positionAt(track.length()) - previous), track.length(), 0.05f);
}

TEST(SplineCurve, NearestDistanceFindsThePointOnTheCurve) {
    for (bool closed : {false, true}) {
        const SplineCurve track("track", windingTrack(), closed);
        for (float s = 0.3f; s < track.length(); s += 6.1f)
            EXPECT_NEAR(track.nearestDistance(track.positionAt(s)), s, 0.01f);
    }
    const SplineCurve line("line", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    EXPECT_NEAR(line.nearestDistance({3, 5, 7}), 7, 1e-3f);
    EXPECT_NEAR(line.nearestDistance({0, 0, -4}), 0, 1e-3f);
    EXPECT_NEAR(line.nearestDistance({0, 0, 25}), 20, 1e-3f);
}

TEST(SplineCurve, ControlPointDistancesIncrease) {
    const SplineCurve open("track", windingTrack());
    const std::vector<float> d = open.controlPointDistances();
    ASSERT_EQ(d.size(), open.pointCount());
    EXPECT_EQ(d.front(), 0);
    EXPECT_FLOAT_EQ(d.back(), open.length());
    for (std::size_t k = 1; k < d.size(); ++k) {
        if (open.point(k) == open.point(k - 1))
            EXPECT_EQ(d[k], d[k - 1]) << "a repeated point shares its distance";
        else
            EXPECT_GT(d[k], d[k - 1] + 1) << "point " << k;
    }

    const SplineCurve loop("loop", circle(10, 4), true);
    const float quarter = loop.length() / 4;
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(loop.controlPointDistance(k), quarter * static_cast<float>(k), 1e-3f);
}

TEST(SplineCurve, ReportsControlPointsCrossedInTheOrderOfTravel) {
    // Points at 0, 10, 10 (repeated) and 20 along a straight line.
    const SplineCurve line("line", {{0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 20}});
    struct Case {
        float from, to;
        std::vector<std::size_t> crossed;
    };
    const std::vector<Case> cases{
        {2, 8, {}},           // between points
        {0, 5, {}},           // leaving a point does not report it
        {5, 10, {1, 2}},      // arriving on one does
        {10, 15, {}},         // and it is not reported again when moving on
        {15, 5, {2, 1}},      // backward, in the order met
        {10, 5, {}},          // leaving backward
        {5, 0, {0}},          // arriving backward on the first point
        {-10, 99, {1, 2, 3}}, // beyond the ends of an open line
        {12, 12, {}},         // standing still
    };
    for (const Case& c : cases)
        EXPECT_EQ(line.controlPointsCrossed(c.from, c.to), c.crossed) << c.from << " -> " << c.to;
}

TEST(SplineCurve, AFollowerPlacedOnAControlPointSeesItOnlyWhenComingBack) {
    const SplineCurve track("track", windingTrack());
    for (std::size_t k = 1; k + 1 < track.pointCount(); ++k) {
        if (track.point(k) == track.point(k - 1) || track.point(k) == track.point(k + 1)) continue;
        const float at = track.controlPointDistance(k);
        EXPECT_TRUE(track.controlPointsCrossed(at, at + 0.5f).empty()) << "point " << k;
        EXPECT_EQ(track.controlPointsCrossed(at + 0.5f, at), (std::vector<std::size_t>{k}));
    }
    const float end = track.length();
    EXPECT_EQ(track.controlPointsCrossed(end - 1, end + 1),
              (std::vector<std::size_t>{track.pointCount() - 1}));
}

TEST(SplineCurve, ClosedCurveReportsControlPointsAcrossTheSeam) {
    const SplineCurve loop("loop", circle(10, 4), true);
    const float length = loop.length();
    const float quarter = length / 4;
    EXPECT_EQ(loop.controlPointsCrossed(length - 1, length + 1), (std::vector<std::size_t>{0}));
    EXPECT_EQ(loop.controlPointsCrossed(1, -1), (std::vector<std::size_t>{0}));
    EXPECT_EQ(loop.controlPointsCrossed(quarter - 1, length + quarter + 1),
              (std::vector<std::size_t>{1, 2, 3, 0, 1}));
    EXPECT_EQ(loop.controlPointsCrossed(quarter + 1, quarter - length - 1),
              (std::vector<std::size_t>{1, 0, 3, 2, 1}));
}

TEST(SplineCurve, AMoveOfManyLapsIsCutShort) {
    QuietLog quiet;
    const SplineCurve loop("loop", circle(10, 4), true);
    const auto crossed = loop.controlPointsCrossed(1, 1e30f);
    EXPECT_EQ(crossed.size(), 4u * (SplineCurve::kMaxLapsPerMove + 1) - 1);
    EXPECT_EQ(Log::countContaining("Spline 'loop': a move from 1 to"), 1u);
}

TEST(SplineCurve, SamplesEveryStepWithTheEndIncluded) {
    const SplineCurve line("line", {{0, 0, 0}, {0, 0, 30}});
    const auto samples = line.sampleEvery(4);
    ASSERT_EQ(samples.size(), 9u);
    for (std::size_t i = 0; i + 1 < samples.size(); ++i)
        EXPECT_NEAR(samples[i].distance, 4.0f * static_cast<float>(i), 1e-4f);
    EXPECT_FLOAT_EQ(samples.back().distance, 30);
    expectNear(samples.back().position, {0, 0, 30});
    EXPECT_EQ(line.sampleEvery(10).size(), 4u) << "an exact fit adds no sliver at the end";

    const SplineCurve loop("loop", circle(10, 6), true);
    const auto ring = loop.sampleEvery(1);
    EXPECT_FLOAT_EQ(ring.back().distance, loop.length());
    expectNear(ring.back().position, ring.front().position);

    const SplineCurve east("east", {{0, 0, 0}, {10, 0, 0}});
    expectNear(east.sampleEvery(5).front().rotation() * kForward, kRight);
}

TEST(SplineCurve, DegenerateCurvesHaveNoLength) {
    QuietLog quiet;
    const SplineCurve empty("empty");
    EXPECT_EQ(empty.length(), 0);
    expectNear(empty.positionAt(5), Vec3{0});
    expectNear(empty.tangentAt(5), kForward);
    EXPECT_TRUE(empty.sampleEvery(1).empty());
    EXPECT_TRUE(empty.controlPointsCrossed(-1, 1).empty());
    EXPECT_EQ(empty.nearestDistance({1, 2, 3}), 0);

    const Vec3 p{3, 4, 5};
    for (const SplineCurve& still :
         {SplineCurve("single", {p}), SplineCurve("single loop", {p}, true),
          SplineCurve("repeated", {p, p, p}), SplineCurve("repeated loop", {p, p}, true)}) {
        EXPECT_EQ(still.length(), 0) << still.name();
        expectNear(still.positionAt(7), p);
        expectNear(still.tangentAt(7), kForward);
        EXPECT_EQ(still.sampleEvery(1).size(), 1u);
        EXPECT_EQ(still.controlPointDistance(still.pointCount() - 1), 0);
        EXPECT_TRUE(still.controlPointsCrossed(-1, 1).empty()) << still.name();
    }

    // Two points as a loop run there and back.
    const SplineCurve shuttle("shuttle", {{0, 0, 0}, {0, 0, 10}}, true);
    EXPECT_NEAR(shuttle.length(), 20, 1e-3f);
    expectNear(shuttle.positionAt(10), {0, 0, 10});
    expectNear(shuttle.tangentAt(0), kForward);
    EXPECT_EQ(Log::lines().size(), 0u) << "degenerate shapes are not errors";
}

TEST(SplineCurve, EditsMarkTheCurveForRefresh) {
    SplineCurve track("track", {{0, 0, 0}, {0, 0, 10}});
    EXPECT_TRUE(track.needsRefresh());
    track.refresh();
    EXPECT_FALSE(track.needsRefresh());

    track.setData(1, {ControlPointData::Junction{7, 0}});
    track.setPoint(1, {0, 0, 10});
    EXPECT_FALSE(track.needsRefresh()) << "data and an unchanged point do not change the shape";

    track.addPoint({0, 0, 25});
    EXPECT_TRUE(track.needsRefresh());
    EXPECT_NEAR(track.length(), 25, 1e-3f) << "a query refreshes a changed curve first";
    EXPECT_FALSE(track.needsRefresh());

    track.setClosed(true);
    EXPECT_TRUE(track.needsRefresh());
    EXPECT_NEAR(track.length(), 50, 1e-3f);
}

TEST(SplineCurve, JunctionDataStaysWithItsPoint) {
    SplineCurve track("track", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    const ControlPointData junction{ControlPointData::Junction{42, 3}};
    track.setData(1, junction);
    EXPECT_FALSE(track.data(0).junction.has_value());

    track.insertPoint(0, {0, 0, -10});
    EXPECT_EQ(track.data(2), junction);
    track.removePoint(0);
    EXPECT_EQ(track.data(1), junction);
    track.setPoints({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}, {0, 0, 15}});
    EXPECT_EQ(track.data(1), junction);
    EXPECT_FALSE(track.data(3).junction.has_value());
}

TEST(SplineCurve, BadInputIsRefusedWithAMessage) {
    QuietLog quiet;
    SplineCurve track("level2.json: Splines/Main", {{0, 0, 0}, {0, 0, 10}});
    const float nan = std::nanf("");

    track.setPoint(5, {1, 1, 1});
    EXPECT_EQ(
        Log::countContaining("Spline 'level2.json: Splines/Main': cannot move control point 5: it has 2"),
        1u);
    EXPECT_FALSE(track.data(9).junction.has_value());
    EXPECT_EQ(Log::countContaining("cannot read the data of control point 9"), 1u);
    track.removePoint(2);
    track.insertPoint(3, {0, 0, 0});

    track.setPoint(1, {0, nan, 0});
    track.setPoints({{0, 0, 0}, {INFINITY, 0, 0}});
    EXPECT_EQ(Log::countContaining("control point 1 is not a finite position"), 1u);
    EXPECT_EQ(track.pointCount(), 2u);
    EXPECT_NEAR(track.length(), 10, 1e-3f) << "refused edits leave the track as it was";

    expectNear(track.positionAt(nan), {0, 0, 0});
    EXPECT_TRUE(track.controlPointsCrossed(0, nan).empty());
    EXPECT_EQ(track.sampleEvery(0).size(), 2u);
    EXPECT_EQ(track.sampleEvery(-1).size(), 2u);
    EXPECT_EQ(track.sampleEvery(1e-9f).size(), SplineCurve::kMaxSamples);
    EXPECT_EQ(Log::countContaining("Spline 'level2.json: Splines/Main'"), Log::lines().size())
        << "every error names the track";
}
