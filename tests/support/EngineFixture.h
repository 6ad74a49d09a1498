#pragma once

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/WaitFor.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

// A headless engine on the simulated clock over the test fixtures' scene list, with an
// in-memory store. Frames advance by 1/60 s unless a test says otherwise. Each engine starts on
// fresh clocks (time scale 1), so tests need not restore what they change there.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rd::Log::clearHistory();
        rd::EngineOptions options;
        options.assetsDir = RAILDRIVE_TEST_FIXTURES;
        options.useDataDir = false;
        engine = std::make_unique<rd::Engine>(options);
        std::string error;
        ASSERT_TRUE(engine->scenes().readBuildList(error)) << error;
    }
    void TearDown() override { engine.reset(); }

    void frames(int n, double step = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            engine->frame(step);
    }
    // Runs frames until `done` holds, for what another thread does (support/WaitFor.h): a
    // millisecond's pause after each frame leaves the other thread room on a busy machine.
    bool framesUntil(const std::function<bool()>& done, std::string_view what, double step = 1.0 / 60.0) {
        return waitFor(
            done,
            [&] {
                frames(1, step);
                pauseBriefly();
            },
            what);
    }
    // Runs frames until a background scene load has replaced the scene (or failed). The handle is
    // held here, since the component that started the load goes with its scene.
    bool framesUntilLoaded(std::shared_ptr<rd::LoadOperation> operation, double step = 1.0 / 60.0) {
        if (!operation) {
            ADD_FAILURE() << "no scene load to wait for";
            return false;
        }
        return framesUntil([&] { return operation->isDone(); },
                           "the background load of scene '" + operation->sceneName() + "'", step);
    }
    void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(engine->scenes().switchNow(scene, error)) << error;
    }

    std::unique_ptr<rd::Engine> engine;
};

// Quiet while a test provokes errors on purpose.
struct QuietLog {
    QuietLog() { rd::Log::setEcho(false); }
    ~QuietLog() { rd::Log::setEcho(true); }
};
