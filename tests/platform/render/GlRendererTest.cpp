/*
 * Draws small worlds into an offscreen frame and judges the result by pixel colours and by the
 * counters that endFrame returns. A test usually creates meshes, puts items into a RenderWorld,
 * then calls beginFrame, drawWorld or drawOverlay, and reads the pixels or the counters. Colours
 * are compared with tolerances, mostly on averages around a point. Render quality and log echo are
 * shared by the whole process, so tests that change them put them back. The last fixture repeats a
 * basic scene on OpenGL ES.
 */
#include "OffscreenRendering.h"
#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/TransformMatrix.h"

#include <filesystem>

namespace {

using rd::Camera;
using rd::Color;
using rd::DrawItem;
using rd::RenderWorld;

// Looks along +Z from 8 m behind the origin, slightly raised.
Camera cameraBehindOrigin() {
    Camera camera;
    camera.position = {0, 1, -8};
    // A positive angle tilts the view down. Over the 7 m to the front of a 2 m box at the origin,
    // the centre line drops about 0.6 m, from 1 to 0.4, so the middle pixel lands on the box.
    camera.rotation = rd::quatFromEuler({5, 0, 0});
    camera.fieldOfView = 50;
    return camera;
}

RenderWorld worldWithoutFog() {
    RenderWorld world;
    // Fog would tint the colours under test and also hide items beyond its end.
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
    // Row 2 is near the top, since rows run downwards. The tolerance leaves room for the view
    // reaching 65 degrees there and not the full 90.
    EXPECT_LT(distance(average(*frame, kWidth / 2, 2), world.lighting.skyZenith), 0.12f);

    camera.rotation = rd::Quat(1, 0, 0, 0);
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({camera}, world);
    frame = renderer->readPixels();
    // With a level camera, a point three rows above the middle looks just over the horizon.
    EXPECT_LT(distance(average(*frame, kWidth / 4, kHeight / 2 - 3), world.lighting.skyHorizon), 0.12f);
}

TEST_F(GlRenderer, LitBoxStandsInTheMiddleInItsColourBrighterWhenFacingTheSun) {
    Color red{0.8f, 0.2f, 0.1f, 1};
    RenderWorld world = worldWithoutFog();
    auto box = renderer->createMesh(rd::MeshBuilder::box({2, 2, 2}, red));
    // The white material leaves the mesh's own red as the colour to expect.
    world.items.push_back({box, rd::Material::litColor({1, 1, 1, 1}), rd::Mat4(1.0f)});

    auto drawFaceTowardsCamera = [&](rd::Vec3 sunDirection) {
        world.lighting.sunDirection = sunDirection;
        renderer->beginFrame(kWidth, kHeight);
        renderer->drawWorld({cameraBehindOrigin()}, world);
        auto stats = renderer->endFrame();
        EXPECT_EQ(stats.meshDrawCalls, 1u);
        // Six faces of two triangles.
        EXPECT_EQ(stats.meshTriangles, 12u);
        return average(*renderer->readPixels(), kWidth / 2, kHeight / 2);
    };
    Color sunlit = drawFaceTowardsCamera({0, 0, 1});  // light travels away from the camera
    Color shaded = drawFaceTowardsCamera({0, 0, -1}); // light comes from behind the box
    for (Color c : {sunlit, shaded}) {
        // The box has four times as much red as green, so asking for twice as much holds in sun
        // and shade and tests the hue apart from the brightness.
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
    // The counts of this frame are the baseline. Comparing against them keeps the test independent
    // of how many calls the sky takes.
    auto inView = renderer->endFrame();

    struct Case {
        const char* where;
        rd::Vec3 position;
    };
    for (Case c : {Case{"behind the camera", {0, 0, -20}}, Case{"far to the left", {-60, 0, 5}},
                   Case{"beyond the far plane", {0, 0, 2000}}, Case{"high above", {0, 80, 5}}}) {
        // Copying the world gives every case one extra item. Adding to the original would pile up
        // the culled items from case to case.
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
    // The overlay is first in the list passed to drawWorld, so it can end up on top only if the
    // cameras are sorted by depth. The other two keep equal depths, which is harmless because
    // their halves do not overlap.
    overlay.depth = 5;
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({overlay, right, left}, world);
    EXPECT_EQ(renderer->endFrame().cameras, 3u);
    auto frame = renderer->readPixels();
    // The world has no items, so the clear colours are what shows. This point lies outside the
    // overlay, which covers the middle half in both directions.
    EXPECT_LT(distance(average(*frame, 10, 10), {1, 0, 0, 1}), 0.05f);
    EXPECT_LT(distance(average(*frame, kWidth - 10, 10), {0, 0, 1, 1}), 0.05f);
    EXPECT_LT(distance(average(*frame, kWidth / 2, kHeight / 2), {0, 1, 0, 1}), 0.05f);
}

TEST_F(GlRenderer, RefusesBrokenResourcesAndSkipsItemsNamingUnknownMeshes) {
    rd::Mesh broken = rd::MeshBuilder::box({1, 1, 1}, {});
    // Three indices are added so that the list still forms whole triangles, and the mesh must be
    // refused for the index 9999 being out of range.
    broken.indices.push_back(9999);
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    // The errors are expected, so echo is off while they are provoked. The checks up to the point
    // where it is turned on again are EXPECTs, which do not leave the test early.
    rd::Log::setEcho(false);
    EXPECT_FALSE(renderer->createMesh(broken));
    EXPECT_FALSE(renderer->createTexture(rd::Image()));
    RenderWorld world = worldWithoutFog();
    // No mesh was created under this handle. The item must be skipped while the frame still
    // finishes.
    world.items.push_back({rd::MeshHandle{777}, {}, rd::Mat4(1.0f)});
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({cameraBehindOrigin()}, world);
    EXPECT_EQ(renderer->endFrame().meshDrawCalls, 0u);
    rd::Log::setEcho(true);
    EXPECT_GE(rd::Log::countContaining("past the"), 1u);
    EXPECT_GE(rd::Log::countContaining("mesh 777"), 1u);
    EXPECT_GE(rd::Log::countContaining("empty picture cannot become a texture"), 1u);
}

TEST_F(GlRenderer, DistantItemsFadeIntoTheFogAndBlendedItemsShowWhatIsBehind) {
    RenderWorld world;
    world.lighting.fogStart = 50;
    world.lighting.fogEnd = 200;
    auto box = renderer->createMesh(rd::MeshBuilder::box({1, 1, 1}, {0.1f, 0.1f, 0.9f, 1}));
    Camera camera = cameraBehindOrigin();
    camera.rotation = rd::Quat(1, 0, 0, 0);
    camera.position = {0, 0, 0};
    camera.clear = Camera::Clear::SolidColor;
    // A far box big enough to fill the middle of the frame (its face just short of where the
    // fog hides everything), and a near half-clear red pane.
    world.items.push_back({box, rd::Material::unlitColor({1, 1, 1, 1}),
                           rd::TransformMatrix::compose({0, 0, 349}, rd::Vec3(0), rd::Vec3(300))});
    // Material and mesh colours multiply: 10 * 0.1 gives a red of 1, and green and blue become 0.
    // At 3 m the pane is well before the fog's start at 50 m, so it keeps its pure colour.
    world.items.push_back({box, rd::Material::unlitColor({10, 0, 0, 0.5f}),
                           rd::TransformMatrix::compose({-1.5f, 0, 3}, rd::Vec3(0), rd::Vec3(1, 1, 0.1f))});
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({camera}, world);
    auto frame = renderer->readPixels();
    // The box is 300 m wide and centred at 349 m, so its face is at 199 m, one metre before the
    // fog's end. Sampling right of the middle avoids the pane, which stands from x = -2 to -1.
    EXPECT_LT(distance(average(*frame, kWidth / 2 + 30, kHeight / 2), world.lighting.fogColor), 0.05f);
    // Over the far fogged box, the pane (pure red at half opacity) shows half red, half fog.
    const Color fog = world.lighting.fogColor;
    Color pane = average(*frame, 28, kHeight / 2, 1);
    EXPECT_NEAR(pane.r, 0.5f + 0.5f * fog.r, 0.03f);
    EXPECT_NEAR(pane.g, 0.5f * fog.g, 0.03f);
    EXPECT_NEAR(pane.b, 0.5f * fog.b, 0.03f);
}

TEST_F(GlRenderer, NothingIsDrawnBeyondTheFogsEndOrDecorationBeyondTheSceneryDistance) {
    RenderWorld world;
    world.lighting.fogStart = 50;
    world.lighting.fogEnd = 200;
    auto box = renderer->createMesh(rd::MeshBuilder::box({1, 1, 1}, {1, 1, 1, 1}));
    Camera camera = cameraBehindOrigin();
    camera.rotation = rd::Quat(1, 0, 0, 0);
    camera.position = {0, 0, 0};
    const rd::RenderQuality kept = rd::RenderQuality::current();
    rd::RenderQuality quality = kept;
    // Decoration now ends at 100 m, before the fog's end at 200 m. Thus at 120 m a decoration is
    // dropped, while at 150 m an ordinary item is still drawn.
    quality.sceneryDistance = 100;
    rd::RenderQuality::set(quality);
    struct Case {
        float z;
        bool decoration;
        bool drawn;
    };
    for (const Case& c :
         {Case{150, false, true}, Case{201, false, false}, Case{90, true, true}, Case{120, true, false}}) {
        // The box is 1 m deep, so moving its centre by half a metre puts the near face exactly at
        // the distance being tested.
        rd::DrawItem item{box, {}, rd::TransformMatrix::translation({0, 0, c.z + 0.5f})};
        item.decoration = c.decoration;
        world.items = {item};
        renderer->beginFrame(kWidth, kHeight);
        renderer->drawWorld({camera}, world);
        EXPECT_EQ(renderer->endFrame().meshDrawCalls, c.drawn ? 1u : 0u) << "at " << c.z << " m";
    }
    // A failed EXPECT in the loop does not return, so this is still reached and later tests get
    // the old quality.
    rd::RenderQuality::set(kept);
}

TEST_F(GlRenderer, AFarItemDrawsItsDistantMeshAndASmallerViewStillFillsTheFrame) {
    RenderWorld world;
    world.lighting.fog = false;
    auto nearMesh = renderer->createMesh(rd::MeshBuilder::box({1, 1, 1}, {1, 0, 0, 1}));
    auto farMesh = renderer->createMesh(rd::MeshBuilder::plane(1, 1, {0, 1, 0, 1}));
    Camera camera = cameraBehindOrigin();
    camera.rotation = rd::Quat(1, 0, 0, 0);
    camera.position = {0, 0, 0};
    rd::DrawItem item{nearMesh, rd::Material::unlitColor({1, 1, 1, 1}),
                      rd::TransformMatrix::compose({0, 0, 40}, rd::Vec3(0), rd::Vec3(60))};
    item.distantMesh = farMesh;
    // The box scaled by 60 has its near face at 10 m and its centre at 40 m, both beyond 5 m, so
    // the distant mesh must be chosen.
    item.distantFrom = 5;
    world.items = {item};
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({camera}, world);
    EXPECT_EQ(renderer->endFrame().meshTriangles, 2u); // the plane, not the box's twelve

    // Drawn at half size with multisampling asked for, the view is scaled up to the whole frame.
    const rd::RenderQuality kept = rd::RenderQuality::current();
    rd::RenderQuality quality = kept;
    quality.renderScale = 0.5f;
    quality.multisamples = 4;
    rd::RenderQuality::set(quality);
    // Without a distant mesh the red box is drawn again. Its near face reaches 30 m to each side
    // at a depth of 10 m, more than enough to fill the frame.
    item.distantMesh = {};
    world.items = {item};
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({camera}, world);
    auto frame = renderer->readPixels();
    // The quality is restored before the ASSERT, which would return from the test and leave the
    // changed settings behind.
    rd::RenderQuality::set(kept);
    ASSERT_TRUE(frame);
    EXPECT_GT(frame->pixel(kWidth / 2, kHeight / 2).r, 0.9f);
    // A half-size view that was not stretched would cover a quarter of the frame, so a point
    // beside the corner is sampled as well as the middle.
    EXPECT_GT(frame->pixel(kWidth - 2, kHeight - 2).r, 0.9f);
}

TEST_F(GlRenderer, ScreenshotRowsRunFromTheTopAndSaveAsPng) {
    rd::OverlayList overlay;
    Color red{1, 0, 0, 1};
    // Two triangles sharing the corners 0 and 2 make a rectangle of 40 by 20 pixels at the top
    // left.
    overlay.add({}, {}, {{{0, 0}, {}, red}, {{40, 0}, {}, red}, {{40, 20}, {}, red}, {{0, 20}, {}, red}},
                {0, 1, 2, 0, 2, 3});
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawOverlay(overlay);
    EXPECT_EQ(renderer->endFrame().overlayDrawCalls, 1u);
    auto frame = renderer->readPixels();
    ASSERT_EQ(frame->width(), kWidth);
    ASSERT_EQ(frame->height(), kHeight);
    EXPECT_EQ(frame->pixel(5, 5), red);
    // If rows ran from the bottom, this pixel would be red and the one above it in the test black.
    EXPECT_EQ(frame->pixel(5, kHeight - 5), (Color{0, 0, 0, 1}));
    const std::string path = std::string(RAILDRIVE_BUILD_DIR) + "/test-output/screenshot.png";
    std::string error;
    EXPECT_TRUE(renderer->saveScreenshot(path, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 50u);
}

// The same shaders, on an OpenGL ES 3.0 context.
class GlRendererOnEs : public OffscreenRendering {
protected:
    // The constructor runs before SetUp, so the choice of API is already made by then.
    GlRendererOnEs() { api = rd::GraphicsApi::OpenGLES30; }
};

TEST_F(GlRendererOnEs, DrawsSkyAndLitBoxAsOnDesktopOpenGl) {
    RenderWorld world = worldWithoutFog();
    world.lighting.sunDirection = {0, 0, 1};
    auto box = renderer->createMesh(rd::MeshBuilder::box({2, 2, 2}, {0.8f, 0.2f, 0.1f, 1}));
    world.items.push_back({box, {}, rd::Mat4(1.0f)});
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({cameraBehindOrigin()}, world);
    EXPECT_EQ(renderer->endFrame().meshDrawCalls, 1u);
    auto frame = renderer->readPixels();
    Color centre = average(*frame, kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 0.6f);
    EXPECT_GT(centre.r, centre.g * 2);
    // The view is tilted down 5 degrees and reaches 25 above its centre, so the top row looks 20
    // degrees above the horizontal. That is over the box, whose top is level with the camera, and
    // must show blue sky.
    EXPECT_GT(average(*frame, kWidth / 2, 2).b, 0.6f);
}

} // namespace
