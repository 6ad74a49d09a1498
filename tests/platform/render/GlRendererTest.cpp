#include "OffscreenRendering.h"
#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/TransformMatrix.h"

namespace {

using rd::Camera;
using rd::Color;
using rd::DrawItem;
using rd::RenderWorld;

// Looks along +Z from 8 m behind the origin, slightly raised.
Camera cameraBehindOrigin() {
    Camera camera;
    camera.position = {0, 1, -8};
    camera.rotation = rd::quatFromEuler({5, 0, 0});
    camera.fieldOfView = 50;
    return camera;
}

RenderWorld worldWithoutFog() {
    RenderWorld world;
    world.lighting.fog = false;
    return world;
}

class GlRenderer : public OffscreenRendering {};

TEST_F(GlRenderer, FrameWithoutCamerasIsBlack) {
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({}, worldWithoutFog());
    auto stats = renderer->endFrame();
    auto frame = renderer->readPixels();
    ASSERT_TRUE(frame);
    EXPECT_LT(distance(average(*frame, kWidth / 2, kHeight / 2), {0, 0, 0, 1}), 0.02f);
    EXPECT_EQ(stats.drawCalls, 0u);
}

TEST_F(GlRenderer, SkyShowsItsZenithColourHighUpAndItsHorizonAtEyeLevel) {
    RenderWorld world = worldWithoutFog();
    Camera camera = cameraBehindOrigin();
    camera.rotation = rd::quatFromEuler({-40, 0, 0}); // looking up, the top row is 65 degrees high
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({camera}, world);
    auto frame = renderer->readPixels();
    ASSERT_TRUE(frame);
    EXPECT_LT(distance(average(*frame, kWidth / 2, 2), world.lighting.skyZenith), 0.12f);

    camera.rotation = rd::Quat(1, 0, 0, 0);
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({camera}, world);
    frame = renderer->readPixels();
    EXPECT_LT(distance(average(*frame, kWidth / 4, kHeight / 2 - 3), world.lighting.skyHorizon), 0.12f);
}

TEST_F(GlRenderer, LitBoxStandsInTheMiddleInItsColourBrighterWhenFacingTheSun) {
    Color red{0.8f, 0.2f, 0.1f, 1};
    RenderWorld world = worldWithoutFog();
    auto box = renderer->createMesh(rd::MeshBuilder::box({2, 2, 2}, red));
    world.items.push_back({box, rd::Material::litColor({1, 1, 1, 1}), rd::Mat4(1.0f)});

    auto drawFaceTowardsCamera = [&](rd::Vec3 sunDirection) {
        world.lighting.sunDirection = sunDirection;
        renderer->beginFrame(kWidth, kHeight);
        renderer->drawWorld({cameraBehindOrigin()}, world);
        auto stats = renderer->endFrame();
        EXPECT_EQ(stats.meshDrawCalls, 1u);
        EXPECT_EQ(stats.meshTriangles, 12u);
        return average(*renderer->readPixels(), kWidth / 2, kHeight / 2);
    };
    Color sunlit = drawFaceTowardsCamera({0, 0, 1});  // light travels away from the camera
    Color shaded = drawFaceTowardsCamera({0, 0, -1}); // light comes from behind the box
    for (Color c : {sunlit, shaded}) {
        EXPECT_GT(c.r, c.g * 2);
        EXPECT_GT(c.r, c.b * 2);
    }
    EXPECT_GT(sunlit.r, shaded.r + 0.2f);
    EXPECT_GT(sunlit.r, 0.6f);
}

TEST_F(GlRenderer, ItemOutsideTheViewIsCulledAndAddsNoDrawCall) {
    RenderWorld world = worldWithoutFog();
    auto box = renderer->createMesh(rd::MeshBuilder::box({1, 1, 1}, {1, 1, 1, 1}));
    world.items.push_back({box, {}, rd::TransformMatrix::translation(rd::Vec3(0, 0, 5))});
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({cameraBehindOrigin()}, world);
    auto inView = renderer->endFrame();

    struct Case {
        const char* where;
        rd::Vec3 position;
    };
    for (Case c : {Case{"behind the camera", {0, 0, -20}}, Case{"far to the left", {-60, 0, 5}},
                   Case{"beyond the far plane", {0, 0, 2000}}, Case{"high above", {0, 80, 5}}}) {
        auto more = world;
        more.items.push_back({box, {}, rd::TransformMatrix::translation(c.position)});
        renderer->beginFrame(kWidth, kHeight);
        renderer->drawWorld({cameraBehindOrigin()}, more);
        auto stats = renderer->endFrame();
        EXPECT_EQ(stats.meshDrawCalls, inView.meshDrawCalls) << c.where;
        EXPECT_EQ(stats.drawCalls, inView.drawCalls) << c.where;
        EXPECT_EQ(stats.culledItems, inView.culledItems + 1) << c.where;
    }
}

TEST_F(GlRenderer, CamerasDrawInDepthOrderEachInItsViewport) {
    RenderWorld world = worldWithoutFog();
    Camera left = cameraBehindOrigin(), right = cameraBehindOrigin();
    left.viewport = {0, 0, 0.5f, 1};
    left.clear = Camera::Clear::SolidColor;
    left.clearColor = {1, 0, 0, 1};
    right.viewport = {0.5f, 0, 0.5f, 1};
    right.clear = Camera::Clear::SolidColor;
    right.clearColor = {0, 0, 1, 1};
    Camera overlay = cameraBehindOrigin(); // drawn last, over the middle of both
    overlay.viewport = {0.25f, 0.25f, 0.5f, 0.5f};
    overlay.clear = Camera::Clear::SolidColor;
    overlay.clearColor = {0, 1, 0, 1};
    overlay.depth = 5;
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({overlay, right, left}, world);
    EXPECT_EQ(renderer->endFrame().cameras, 3u);
    auto frame = renderer->readPixels();
    EXPECT_LT(distance(average(*frame, 10, 10), {1, 0, 0, 1}), 0.05f);
    EXPECT_LT(distance(average(*frame, kWidth - 10, 10), {0, 0, 1, 1}), 0.05f);
    EXPECT_LT(distance(average(*frame, kWidth / 2, kHeight / 2), {0, 1, 0, 1}), 0.05f);
}

TEST_F(GlRenderer, RefusesABrokenMeshAndSkipsItemsNamingUnknownMeshes) {
    rd::Mesh broken = rd::MeshBuilder::box({1, 1, 1}, {});
    broken.indices.push_back(9999);
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    rd::Log::setEcho(false);
    EXPECT_FALSE(renderer->createMesh(broken));
    RenderWorld world = worldWithoutFog();
    world.items.push_back({rd::MeshHandle{777}, {}, rd::Mat4(1.0f)});
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({cameraBehindOrigin()}, world);
    EXPECT_EQ(renderer->endFrame().meshDrawCalls, 0u);
    rd::Log::setEcho(true);
    EXPECT_GE(rd::Log::countContaining("past the"), 1u);
    EXPECT_GE(rd::Log::countContaining("mesh 777"), 1u);
}

} // namespace
