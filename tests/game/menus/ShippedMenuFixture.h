/*
 * Boots a headless engine over the game's assets and gives menu tests short calls to open a scene,
 * run frames, press buttons and read labels and preferences. SetUp builds the engine and reads the
 * build list, which has to succeed before open() can switch scenes. The static helpers then work
 * on whatever scene is active at the moment of the call, so a reference taken from object()
 * belongs to that scene and should be fetched again after another open().
 */
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

// One of the shipped menu scenes as a player meets it: the headless engine over the game's own
// assets with an in-memory store that the test fills before the scene opens.
class ShippedMenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rd::Log::clearHistory();
        rd::EngineOptions options;
        options.assetsDir = RAILDRIVE_ASSETS_DIR;
        options.useDataDir = false;
        engine = std::make_unique<rd::Engine>(options);
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an engine
        // without its scene list.
        ASSERT_TRUE(engine->scenes().readBuildList(error)) << error;
    }
    void TearDown() override { engine.reset(); }

    void open(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(engine->scenes().switchNow(scene, error)) << error;
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(1.0 / 60.0);
    }

    // Throws on a missing path, so a renamed object fails the test with its path in the message
    // and active() returns false just for an object that exists but is off.
    static rd::GameObject& object(const std::string& path) {
        rd::GameObject* found = rd::Scene::active()->find(path);
        if (!found) throw std::runtime_error("no object at " + path);
        return *found;
    }
    static bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    static bool pressable(const rd::GameObject& button) {
        return button.getComponent<rd::Button>()->interactable;
    }
    static std::string text(const std::string& path) { return object(path).getComponent<rd::Label>()->text; }
    static void click(const std::string& path) { object(path).getComponent<rd::Button>()->click(); }

    static int pref(const char* key) { return rd::PreferenceStore::current().getInt(key); }
    static void setPref(const char* key, int value) { rd::PreferenceStore::current().setInt(key, value); }

    std::unique_ptr<rd::Engine> engine;
};
