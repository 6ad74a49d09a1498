#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>
#include <string>

// "GamePlay" drawn offscreen and loaded again and again, as a player who retries a level does:
// each load must give back the graphics memory of the one before (the combined scenery, the
// track pieces), or a long session runs out of it.
TEST(GamePlayReload, LoadingAgainDoesNotGrowTheRenderersMeshes) {
    rd::WindowConfig config;
    config.width = 320;
    config.height = 180;
    config.offscreen = true;
    auto opened = rd::Window::open(config);
    if (!opened.window) GTEST_SKIP() << "no offscreen GL context: " << opened.error;
    rd::EngineOptions options;
    options.assetsDir = RAILDRIVE_ASSETS_DIR;
    options.useDataDir = false;
    options.render = true;
    rd::Engine engine(options);
    auto* render = engine.system<rd::RenderSystem>();
    ASSERT_TRUE(render) << "no renderer runs";
    auto& renderer = dynamic_cast<rd::GlRenderer&>(render->renderer());
    render->setFrameSize(320, 180);
    engine.prefs().setInt("PlayedFirstTime", 1);
    engine.prefs().setInt("CurrentMode", 0);
    engine.prefs().setInt("CurrentLevel", 19); // a long line with much scenery
    std::string error;
    ASSERT_TRUE(engine.start("GamePlay", error)) << error;
    auto playAWhile = [&] {
        for (int i = 0; i < 30; ++i) {
            engine.frame(1.0 / 60);
            engine.render();
        }
    };
    playAWhile();
    const std::size_t meshesOfOneLoad = renderer.meshCount();
    ASSERT_GT(meshesOfOneLoad, 100u) << "the level is drawn";
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(engine.scenes().switchNow("GamePlay", error)) << error;
        playAWhile();
        EXPECT_EQ(renderer.meshCount(), meshesOfOneLoad);
    }
}
