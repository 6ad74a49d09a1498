/*
 * Runs an engine inside the test on an offscreen window, takes a picture of the bare track and
 * then one for each environment with its scenery planted, and counts the pixels that differ from
 * the bare one. Each round plants under a level object of its own and destroys it at the end.
 */
#include "game/run/LevelScenery.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/spline/Spline.h"
#include "platform/ui/PictureFile.h"
#include "platform/window/Window.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// A bend of track drawn offscreen with each environment's scenery planted along it; the
// pictures go to the build folder (scenery-ENVIRONMENT.png) to be looked at.
TEST(LevelSceneryScreenshot, EachEnvironmentReachesThePicture) {
    rd::WindowConfig config;
    config.offscreen = true;
    // Declared before the engine and therefore destroyed after it, so the window outlasts
    // everything that draws to it.
    auto opened = rd::Window::open(config);
    ASSERT_TRUE(opened.window) << opened.error;
    rd::EngineOptions options;
    options.assetsDir = RAILDRIVE_TEST_FIXTURES;
    options.useDataDir = false;
    options.render = true;
    rd::Engine engine(options);
    std::string error;
    ASSERT_TRUE(engine.scenes().readBuildList(error)) << error;
    ASSERT_TRUE(engine.scenes().switchNow("SceneryShot", error)) << error;
    engine.frame(1.0 / 60);
    auto* render = engine.system<rd::RenderSystem>();
    ASSERT_TRUE(render) << "no renderer runs";

    const std::filesystem::path dir = RAILDRIVE_BUILD_DIR;
    const auto bare = dir / "scenery-none.png";
    // screenshot returns a text that is empty on success, so a failure prints its reason here.
    ASSERT_EQ(render->screenshot(bare.string()), "");
    auto without = rd::PictureFile::read(bare, &error);
    ASSERT_TRUE(without) << error;

    const rd::Spline* track = rd::Scene::active()->find("/Main")->getComponent<rd::Spline>();
    for (const char* environment : {"countryside", "town", "mountains", "desert", "snow", "airport"}) {
        SCOPED_TRACE(environment);
        rd::GameObject& level = rd::GameObject::create(std::string("Level ") + environment);
        // The fixed seed keeps the planting the same from run to run, so the pixel counts can be
        // compared.
        LevelScenery::plant(level, environment, {track}, 2026);
        // The new models reach the picture only once a frame has been drawn with them.
        engine.frame(1.0 / 60);
        const auto file = dir / (std::string("scenery-") + environment + ".png");
        ASSERT_EQ(render->screenshot(file.string()), "");
        auto with = rd::PictureFile::read(file, &error);
        ASSERT_TRUE(with) << error;
        int changed = 0;
        // Looks at every second pixel both ways, a quarter of the picture, so 400 changes stand
        // for about 1600 pixels.
        for (int y = 0; y < with->height(); y += 2)
            for (int x = 0; x < with->width(); x += 2) {
                const rd::Color a = with->pixel(x, y), b = without->pixel(x, y);
                // The differences of the three channels are added up: 0.03 in each makes 0.09 and
                // does not count, 0.04 in each makes 0.12 and does.
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f) ++changed;
            }
        EXPECT_GT(changed, 400) << "the scenery stands in view";
        // Otherwise the scenery would add up, and a later environment could pass on the models of
        // an earlier one.
        rd::GameObject::destroy(&level);
        engine.frame(1.0 / 60);
    }
}
