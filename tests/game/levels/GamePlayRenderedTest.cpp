#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// "GamePlay" drawn offscreen, for what only a renderer shows: graphics memory and the
// interface's textures.
class RenderedGamePlay : public ::testing::Test {
protected:
    void SetUp() override {
        rd::WindowConfig config;
        config.width = 320;
        config.height = 180;
        config.offscreen = true;
        auto opened = rd::Window::open(config);
        if (!opened.window) GTEST_SKIP() << "no offscreen GL context: " << opened.error;
        window = std::move(opened.window);
        rd::EngineOptions options;
        options.assetsDir = RAILDRIVE_ASSETS_DIR;
        options.useDataDir = false;
        options.render = true;
        engine = std::make_unique<rd::Engine>(options);
        render = engine->system<rd::RenderSystem>();
        ASSERT_TRUE(render) << "no renderer runs";
        render->setFrameSize(320, 180);
        engine->prefs().setInt("PlayedFirstTime", 1);
    }
    void TearDown() override {
        engine.reset();
        window.reset();
    }

    void start(int level) {
        engine->prefs().setInt("CurrentMode", 0);
        engine->prefs().setInt("CurrentLevel", level);
        std::string error;
        ASSERT_TRUE(engine->start("GamePlay", error)) << error;
    }
    void drawnFrame() {
        engine->frame(1.0 / 60);
        engine->render();
    }

    std::unique_ptr<rd::Window> window;
    std::unique_ptr<rd::Engine> engine;
    rd::RenderSystem* render = nullptr;
};

// A player who retries a level loads "GamePlay" again and again: each load must give back the
// graphics memory of the one before (the combined scenery, the track pieces), or a long
// session runs out of it.
TEST_F(RenderedGamePlay, LoadingAgainDoesNotGrowTheRenderersMeshes) {
    auto& renderer = dynamic_cast<rd::GlRenderer&>(render->renderer());
    start(19); // a long line with much scenery
    auto playAWhile = [&] {
        for (int i = 0; i < 30; ++i)
            drawnFrame();
    };
    playAWhile();
    const std::size_t meshesOfOneLoad = renderer.meshCount();
    ASSERT_GT(meshesOfOneLoad, 100u) << "the level is drawn";
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        std::string error;
        ASSERT_TRUE(engine->scenes().switchNow("GamePlay", error)) << error;
        playAWhile();
        EXPECT_EQ(renderer.meshCount(), meshesOfOneLoad);
    }
}

// The level's controls appear 4.5 s into the intro. Their pictures are made ready in the first
// frames after the load, while the fader still covers the screen, so that the frame that shows
// them makes no texture of its own.
TEST_F(RenderedGamePlay, ThePanelsShownLaterHaveTheirTexturesReadyFromTheFirstFrames) {
    auto* drawer = engine->system<rd::CanvasDrawer>();
    ASSERT_TRUE(drawer);
    start(0);
    const rd::GameObject* controls = rd::Scene::active()->find("/Canvas/Controls");
    ASSERT_TRUE(controls);
    ASSERT_FALSE(controls->activeInHierarchy()) << "the controls wait for the intro";

    // A few milliseconds a frame: the frames it takes depend on the machine, not on the game.
    int frames = 0;
    do
        drawnFrame();
    while (drawer->prepareSome(*render) && ++frames < 10000);
    ASSERT_LT(frames, 10000) << "the interface was never made ready";
    ASSERT_FALSE(controls->activeInHierarchy()) << "still in the intro";
    const std::size_t ready = drawer->textureCount();

    while (!controls->activeInHierarchy() && frames++ < 60 * 30)
        drawnFrame();
    ASSERT_TRUE(controls->activeInHierarchy()) << "the intro shows the controls";
    EXPECT_EQ(drawer->textureCount(), ready) << "no picture of the controls was left for later";
}
