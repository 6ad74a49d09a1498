/*
 * Checks which boxes and points a camera's frustum accepts, and that the camera's matrices agree
 * with a left-handed world in which +Z is forward.
 */
#include "platform/render/Frustum.h"

#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace {

using rd::Bounds;
using rd::Vec3;

TEST(Frustum, KeepsWhatTheCameraCanSeeAndLeavesOutTheRest) {
    rd::Camera camera; // at the origin looking along +Z, 60 degrees high, 0.3 to 1000 m
    rd::Frustum frustum(camera.viewProjection(16.0f / 9.0f));
    struct Case {
        const char* where;
        Bounds box;
        bool seen;
    };
    // At depth z the view reaches z * tan(30°) * 16/9, about 1.03 z, to either side. At the boxes'
    // far face, z = 12, that is about 12.3, so a box starting at x = 9 is seen and one starting at
    // 13 is not. A default Bounds must not count as seen.
    const Case cases[] = {
        {"straight ahead", {{-1, -1, 10}, {1, 1, 12}}, true},
        {"behind", {{-1, -1, -12}, {1, 1, -10}}, false},
        {"far to the right", {{200, -1, 10}, {202, 1, 12}}, false},
        {"reaching in from the right", {{9, -1, 10}, {30, 1, 12}}, true},
        {"just outside the right edge", {{13, -1, 10}, {30, 1, 12}}, false},
        {"below", {{-1, -80, 10}, {1, -40, 12}}, false},
        {"past the far plane", {{-1, -1, 1200}, {1, 1, 1300}}, false},
        {"round the camera", {{-5, -5, -5}, {5, 5, 5}}, true},
        {"nothing", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frustum.intersects(c.box), c.seen) << c.where;
    EXPECT_TRUE(frustum.contains({0, 0, 5}));
    // A point 0.1 m ahead lies before the near plane at 0.3 m.
    EXPECT_FALSE(frustum.contains({0, 0, 0.1f}));
}

TEST(Camera, LooksAlongItsRotationInTheLeftHandedWorld) {
    rd::Camera camera;
    camera.position = {0, 2, 0};
    camera.rotation = rd::quatFromEuler({0, 90, 0}); // turned to face +X
    glm::vec4 ahead = camera.viewMatrix() * glm::vec4(10, 2, 0, 1);
    EXPECT_NEAR(ahead.z, 10, 1e-4f); // in view space, forward is +Z
    glm::vec4 right = camera.viewMatrix() * glm::vec4(10, 2, -3, 1);
    EXPECT_GT(right.x, 0); // with +X forward, -Z is to the right
    glm::vec4 clip = camera.viewProjection(1) * glm::vec4(10, 2, 0, 1);
    EXPECT_NEAR(clip.x / clip.w, 0, 1e-4f);
    // OpenGL keeps depths from -1 to 1 after the division by w, so this places the point between
    // the near and far planes.
    EXPECT_LT(std::abs(clip.z / clip.w), 1);
}

} // namespace
