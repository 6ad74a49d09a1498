/*
 * Drives the renderer that draws nothing through a whole frame: it still hands out usable,
 * distinct names, but counts no draw calls and refuses to give pixels or a screenshot.
 */
#include "platform/render/NullRenderer.h"

#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>

namespace {

TEST(NullRenderer, HandsOutDistinctNamesAndDrawsNothing) {
    rd::NullRenderer renderer;
    auto a = renderer.createMesh(rd::MeshBuilder::box({1, 1, 1}, {}));
    auto b = renderer.createMesh(rd::MeshBuilder::box({1, 1, 1}, {}));
    auto t = renderer.createTexture(rd::Image(2, 2));
    EXPECT_TRUE(a && b && t);
    EXPECT_NE(a, b);
    rd::RenderWorld world;
    // A real mesh is in the world, so the zero draw calls below do not come from an empty scene.
    world.items.push_back({a, {}, rd::Mat4(1.0f)});
    renderer.beginFrame(640, 480);
    renderer.drawWorld({rd::Camera{}}, world);
    auto stats = renderer.endFrame();
    EXPECT_EQ(stats.drawCalls, 0u);
    EXPECT_FALSE(renderer.readPixels());
    std::string error;
    EXPECT_FALSE(renderer.saveScreenshot("/tmp/never.png", &error));
    EXPECT_NE(error.find("draws no pixels"), std::string::npos);
}

} // namespace
