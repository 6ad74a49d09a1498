#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/Button.h"
#include "support/WaitFor.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

// The game's shipped scenes on a headless engine, driven frame by frame on the simulated clock.
// The store is in memory, unless a test asks for a data folder that outlives one launch of the
// game (`relaunch`).
class ShippedSceneFixture : public ::testing::Test {
protected:
    void SetUp() override { launch(); }
    void TearDown() override { engine.reset(); }

    // A fresh engine; with a data folder, the store of the launch before is kept.
    void launch(const std::filesystem::path& dataDir = {}) {
        engine.reset();
        rd::Log::clearHistory();
        rd::EngineOptions options;
        options.assetsDir = RAILDRIVE_ASSETS_DIR;
        options.useDataDir = !dataDir.empty();
        options.dataDir = dataDir;
        engine = std::make_unique<rd::Engine>(options);
        std::string error;
        ASSERT_TRUE(engine->scenes().readBuildList(error)) << error;
    }

    static std::filesystem::path freshDataDir(const std::string& name) {
        const auto dir = std::filesystem::temp_directory_path() / ("raildrive-menus-" + name);
        std::filesystem::remove_all(dir);
        return dir;
    }

    void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(engine->scenes().switchNow(scene, error)) << error;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(1.0 / 60.0);
    }
    void runFor(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

    // A background load is real work on another thread: frames run until the scene is there,
    // within a generous wall-clock ceiling.
    void untilScene(const std::string& name) {
        waitFor([&] { return scene() == name; },
                [&] {
                    frames(1);
                    pauseBriefly();
                },
                "the scene " + name);
    }

    std::string scene() const { return engine->scenes().activeSceneName(); }

    static rd::GameObject& at(const std::string& path) {
        rd::GameObject* found = rd::Scene::active() ? rd::Scene::active()->find(path) : nullptr;
        if (!found) throw std::runtime_error("no object at " + path);
        return *found;
    }
    template <class T> static T& component(const std::string& path) {
        T* found = at(path).getComponent<T>();
        if (!found) throw std::runtime_error("no such component at " + path);
        return *found;
    }
    static bool active(const std::string& path) { return at(path).activeInHierarchy(); }
    // What a tap on the button does, its scene bindings included.
    static void click(const std::string& path) { component<rd::Button>(path).click(); }

    void pressKey(const char* key) {
        rd::Input::key(key, true);
        frames(1);
        rd::Input::key(key, false);
        frames(1);
    }

    static rd::AdMediation& ads() { return rd::ServicesSystem::ads(); }

    std::unique_ptr<rd::Engine> engine;
};
