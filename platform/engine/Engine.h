#pragma once

#include "platform/engine/EngineSystem.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rd {

class PreferenceStore;
class SceneManager;

struct EngineOptions {
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;     // the store, the log and analytics live here
    bool headless = true;              // no window and no audio device; the simulated clock
    bool render = false;               // draw frames (in the window, or offscreen when headless)
    double frameStep = 1.0 / 60.0;     // the simulated clock's step per frame
    std::optional<std::uint64_t> seed; // for the random integer
    bool useDataDir = true;            // false: an in-memory store and no files (tests)
};

// The running game: the clocks, the lifecycle, the active scene, the store and the platform
// systems, stepped one frame at a time in the order written down in Lifecycle.h.
class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    // Reads the scene list and switches to `sceneName` (empty: the first of the list).
    bool start(const std::string& sceneName, std::string& error);
    // One frame of `realSeconds` (real time; game time follows the time scale).
    void frame(double realSeconds);
    // Draws the frame when a renderer runs.
    void render();
    // Ends the run cleanly: the scene goes, the store commits.
    void shutdown();

    const EngineOptions& options() const { return options_; }
    SceneManager& scenes() { return *scenes_; }
    PreferenceStore& prefs() { return *prefs_; }

    // A system of this engine, or null when it does not run (no renderer headless). Each system
    // offers the same as `S::current()`: a pointer, null outside an engine.
    template <class S> S* system() const {
        for (const auto& s : systems_)
            if (auto* found = dynamic_cast<S*>(s.get())) return found;
        return nullptr;
    }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void fixedSteps();

    EngineOptions options_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

} // namespace rd
