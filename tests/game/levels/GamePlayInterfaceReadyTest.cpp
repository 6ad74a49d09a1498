#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>
#include <string>

// The level's controls appear 4.5 s into the intro. Their pictures are made ready in the first
// frames after the load, while the fader still covers the screen, so that the frame that shows
// them makes no texture of its own.
TEST(GamePlayInterface, ThePanelsShownLaterHaveTheirTexturesReadyFromTheFirstFrames) {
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
    auto* drawer = engine.system<rd::CanvasDrawer>();
    ASSERT_TRUE(render && drawer) << "no renderer runs";
    render->setFrameSize(320, 180);
    engine.prefs().setInt("PlayedFirstTime", 1);
    std::string error;
    ASSERT_TRUE(engine.start("GamePlay", error)) << error;
    const rd::GameObject* controls = rd::Scene::active()->find("/Canvas/Controls");
    ASSERT_TRUE(controls);
    ASSERT_FALSE(controls->activeInHierarchy()) << "the controls wait for the intro";

    // A few milliseconds a frame: the frames it takes depend on the machine, not on the game.
    int frames = 0;
    do {
        engine.frame(1.0 / 60);
        engine.render();
    } while (drawer->prepareSome(*render) && ++frames < 10000);
    ASSERT_LT(frames, 10000) << "the interface was never made ready";
    ASSERT_FALSE(controls->activeInHierarchy()) << "still in the intro";
    const std::size_t ready = drawer->textureCount();

    while (!controls->activeInHierarchy() && frames++ < 60 * 30) {
        engine.frame(1.0 / 60);
        engine.render();
    }
    ASSERT_TRUE(controls->activeInHierarchy()) << "the intro shows the controls";
    EXPECT_EQ(drawer->textureCount(), ready) << "no picture of the controls was left for later";
}
