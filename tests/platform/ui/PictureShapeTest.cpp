/*
 * Checks the geometry of picture shapes without drawing any pixels. A table of probe points covers
 * the kinds of shape and the ways to combine or change them, and further tests cover distances,
 * bounds and shapes with too few points. Distances are negative inside and positive outside, and y
 * runs down as on the screen.
 */
#include "platform/ui/PictureShape.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using rd::PictureShape;
using rd::Vec2;

namespace {

enum class Where { Inside, Outside };

// One row of the table: a shape, a point and the side it must lie on, with a text that names the
// row when it fails.
struct Probe {
    std::string what;
    PictureShape shape;
    Vec2 point;
    Where where;
};

} // namespace

TEST(PictureShape, TellsInsideFromOutsideForEveryKindAndCombination) {
    const PictureShape disc = PictureShape::circle({50, 50}, 10);
    // The last number rounds the corners. The point (0.5, 0.5) is about 6.4 from the corner's
    // centre at (5, 5), more than the radius of 5, so it lies outside although a sharp box would
    // hold it.
    const PictureShape square = PictureShape::box({0, 0}, {20, 20}, 5);
    // Its long side is the line x + y = 20, so (12, 12) with a sum of 24 is just beyond it.
    const PictureShape triangle = PictureShape::polygon({{0, 0}, {20, 0}, {0, 20}});
    const PictureShape topArc = PictureShape::arc({50, 50}, 20, 4, 180, 360); // y runs down: the upper half
    // Some points worked out: the curve passes through (10, 10) halfway along, because its control
    // at (10, 20) counts for half there and the two ends for a quarter each. A quarter turn takes
    // the bar from the x axis to positive y, so it holds (0, 15). Mirroring across x = 30 moves
    // the box from 0..20 to 40..60. The grown disc has radius 12 and holds a point 11 away; the
    // shrunk one has radius 8 and misses a point 9 away.
    const std::vector<Probe> probes{
        {"disc centre", disc, {50, 50}, Where::Inside},
        {"just past the disc", disc, {50, 60.5f}, Where::Outside},
        {"box middle", square, {10, 10}, Where::Inside},
        {"rounded-off box corner", square, {0.5f, 0.5f}, Where::Outside},
        {"ellipse along its long axis", PictureShape::ellipse({0, 0}, {20, 5}), {18, 0}, Where::Inside},
        {"ellipse beyond its short axis", PictureShape::ellipse({0, 0}, {20, 5}), {0, 6}, Where::Outside},
        {"triangle near its right angle", triangle, {3, 3}, Where::Inside},
        {"beyond the triangle's long side", triangle, {12, 12}, Where::Outside},
        {"capsule's round end", PictureShape::capsule({0, 0}, {10, 0}, 2), {11.5f, 0}, Where::Inside},
        {"arc on its band", topArc, {50, 30}, Where::Inside},
        {"arc's missing half", topArc, {50, 70}, Where::Outside},
        {"ring's hole", PictureShape::ring({0, 0}, 10, 2), {0, 0}, Where::Outside},
        {"path along its bend", PictureShape::path({{0, 0}, {10, 0}, {10, 10}}, 1), {10, 5}, Where::Inside},
        {"curve pulled to its control",
         PictureShape::curve({0, 0}, {10, 20}, {20, 0}, 1),
         {10, 10},
         Where::Inside},
        {"smooth outline's middle",
         PictureShape::smooth({{0, 0}, {20, 0}, {20, 20}, {0, 20}}),
         {10, 10},
         Where::Inside},
        {"union takes either", disc | square, {10, 10}, Where::Inside},
        {"intersection needs both", disc & square, {10, 10}, Where::Outside},
        {"cut removes the other", square - PictureShape::circle({10, 10}, 3), {10, 10}, Where::Outside},
        {"grown reaches further", disc.grown(2), {50, 61}, Where::Inside},
        {"shrunk falls short", disc.grown(-2), {50, 59}, Where::Outside},
        {"hollow leaves the middle", disc.hollow(2), {50, 50}, Where::Outside},
        {"moved goes along", disc.moved({100, 0}), {150, 50}, Where::Inside},
        {"turned clockwise on screen",
         PictureShape::box({0, -1}, {20, 1}).turned(90, {0, 0}),
         {0, 15},
         Where::Inside},
        {"mirrored across its axis", square.mirrored(30), {50, 10}, Where::Inside},
        {"with its mirror keeps itself", square.withMirror(30), {10, 10}, Where::Inside},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.shape.contains(p.point) ? Where::Inside : Where::Outside, p.where) << p.what;
}

TEST(PictureShape, DistancesAreTrueNearTheEdgeSoThatEdgesSmoothEvenly) {
    EXPECT_NEAR(PictureShape::circle({0, 0}, 10).distance({13, 0}), 3, 1e-4f);
    EXPECT_NEAR(PictureShape::box({0, 0}, {10, 10}).distance({5, -2}), 2, 1e-4f);
    // The nearest side is y = 0, four units away, and the sign is negative because the point is
    // inside.
    EXPECT_NEAR(PictureShape::polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}).distance({5, 4}), -4, 1e-4f);
    // The looser tolerance leaves room for an approximate distance to an ellipse.
    EXPECT_NEAR(PictureShape::ellipse({0, 0}, {20, 5}).distance({0, 5.5f}), 0.5f, 0.05f);
}

TEST(PictureShape, BoundsHoldTheWholeShapeAfterItIsTurnedAndGrown) {
    // Turning gives x from -1 to 1 and y from 0 to 20, and growing by 2 makes that -3 to 3 and -2
    // to 22.
    const PictureShape bar = PictureShape::box({0, -1}, {20, 1}).turned(90, {0, 0}).grown(2);
    const PictureShape::Bounds b = bar.bounds();
    // The bounds may be larger than the shape but not smaller, so each side is tested in one
    // direction only.
    EXPECT_LE(b.min.x, -3);
    EXPECT_GE(b.max.x, 3);
    EXPECT_LE(b.min.y, -2);
    EXPECT_GE(b.max.y, 22);
}

TEST(PictureShape, TooFewCornersMakeAShapeWithNothingInside) {
    // The point lies right on the line between the two corners, and still nothing counts as
    // inside.
    EXPECT_FALSE(PictureShape::polygon({{0, 0}, {10, 0}}).contains({5, 0}));
    EXPECT_FALSE(PictureShape::path({}, 3).contains({0, 0}));
    EXPECT_TRUE(PictureShape::path({{0, 0}}, 3).contains({1, 1})); // a single point is a dot
}
