/*
 * Fixes the axes and signs of the rotation helpers and the results of the angle helpers. Rotations
 * are compared by what they do to a vector, because different Euler angles can describe the same
 * turn.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

using namespace rd;

namespace {
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}
} // namespace

TEST(Math, EulerAnglesTurnForwardAsAuthored) {
    expectNear(quatFromEuler({0, 90, 0}) * kForward, kRight);
    expectNear(quatFromEuler({-90, 0, 0}) * kForward, kUp);
    expectNear(quatFromEuler({0, 0, 90}) * kRight, kUp);
}

TEST(Math, EulerRoundTrips) {
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 180, 5}, Vec3{0, 270, 0}, Vec3{45, 0, 300}})
        expectNear(quatFromEuler(eulerFromQuat(quatFromEuler(e))) * Vec3(1, 2, 3),
                   quatFromEuler(e) * Vec3(1, 2, 3));
}

TEST(Math, LookRotationPointsForward) {
    expectNear(lookRotation({1, 0, 0}) * kForward, {1, 0, 0});
    expectNear(lookRotation({0, 0, -1}) * kUp, kUp);
}

TEST(Math, AnglesInterpolateTheShorterWay) {
    // From 350 to 10 the shorter way is +20, so halfway is 360, not wrapped to 0. The step back
    // from 10 to 350 is -20, not 340.
    EXPECT_FLOAT_EQ(lerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(moveTowards(0, 1, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(moveTowards(0.9f, 1, 0.25f), 1);
}
