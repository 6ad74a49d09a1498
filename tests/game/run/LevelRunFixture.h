#pragma once

#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/ServicesSystem.h"
#include "support/EngineFixture.h"

#include <functional>
#include <stdexcept>
#include <string>

// The level scene "LevelRun" (tests/fixtures/scenes/LevelRun.json): four career levels, two
// racing levels (the second with a rival train and two intro shots), the endless level, three
// selectable trains (the third with cockpit and passenger cameras), the endless train, and the
// interface that the run switches. Frames are 0.01 s so that the intro's steps can be checked
// just before and just after they are due.
class LevelRunFixture : public EngineFixture {
protected:
    struct Choice {
        int mode = 0;
        int level = 0;
        int train = 0;
        bool playedBefore = true; // the tutorials were shown on an earlier play
    };

    static constexpr double kStep = 0.01;

    // Stores the choice as the menus do, loads the level scene and runs its first frame, in which
    // the scene starts; `beforeStart` may set the scene's fields first.
    void play(Choice choice, const std::function<void()>& beforeStart = {}) {
        playIn("LevelRun", choice, beforeStart);
    }
    void playIn(const std::string& scene, Choice choice, const std::function<void()>& beforeStart = {}) {
        auto& prefs = rd::PreferenceStore::current();
        prefs.setInt("CurrentMode", choice.mode);
        prefs.setInt("CurrentLevel", choice.level);
        prefs.setInt("currentPlayer", choice.train);
        prefs.setInt("PlayedFirstTime", choice.playedBefore ? 1 : 0);
        load(scene);
        if (beforeStart) beforeStart();
        frames(1, kStep);
        startedAt = rd::Time::unscaledTime();
        gameStartedAt = rd::Time::time();
    }

    // Runs frames until `seconds` of real time have passed since the scene started.
    void runUntil(double seconds) {
        while (rd::Time::unscaledTime() < startedAt + seconds - 1e-9)
            frames(1, kStep);
    }
    // Runs frames until `seconds` of game time have passed since the scene started.
    void runUntilGameTime(double seconds, double step = kStep) {
        while (rd::Time::time() < gameStartedAt + seconds - 1e-9)
            frames(1, step);
    }
    // Runs on past the intro (7.5 s) so that the run's own steps are left.
    void skipIntro() { runUntil(7.6); }
    void runFor(double seconds) {
        const double until = rd::Time::unscaledTime() + seconds;
        while (rd::Time::unscaledTime() < until - 1e-9)
            frames(1, kStep);
    }

    static GameManager& run() { return *GameManager::instance; }
    static UIManager& ui() { return *UIManager::instance; }
    static rd::GameObject& object(const std::string& path) {
        rd::GameObject* found = rd::Scene::active() ? rd::Scene::active()->find(path) : nullptr;
        if (!found) throw std::runtime_error("the level scene has no object " + path);
        return *found;
    }
    static bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    static std::size_t events(const std::string& name) { return rd::ServicesSystem::analytics().count(name); }

    double startedAt = 0;
    double gameStartedAt = 0;
};
