/*
 * Sets up the preference store, the scene manager and the registered systems, drives them frame by
 * frame, and takes them down in a fixed order. Within a frame the systems' hooks run around the
 * component callbacks; marked objects are destroyed and a pending scene switch is applied once
 * those are done. Scene changes reach the systems through two callbacks that the constructor adds
 * to the scene manager.
 */
#include "platform/engine/Engine.h"

#include "platform/core/Format.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <map>

namespace rd {
namespace {

Engine* currentEngine = nullptr;
constexpr int kMaxStepsPerFrame = 8; // a slow frame does not snowball into more physics

// A function-local static is built on first use, so static initialisers in other source files can
// register in whatever order they run.
std::vector<EngineSystems::Entry>& registeredSystems() {
    static std::vector<EngineSystems::Entry> systems;
    return systems;
}

} // namespace

bool EngineSystems::add(std::string name, int order, EngineSystemFactory factory) {
    registeredSystems().push_back({std::move(name), order, std::move(factory)});
    return true;
}

std::vector<EngineSystems::Entry> EngineSystems::all() {
    auto systems = registeredSystems();
    // Sorting puts equal orders next to each other, so the check below needs to compare neighbours
    // only.
    std::sort(systems.begin(), systems.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    // Two systems at one place would run in whatever order the program was linked in.
    for (std::size_t i = 1; i < systems.size(); ++i)
        if (systems[i].order == systems[i - 1].order)
            throw std::logic_error(
                format("the engine systems '{}' and '{}' share the order {} (SystemOrder.h)",
                       systems[i - 1].name, systems[i].name, systems[i].order));
    return systems;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    if (currentEngine) throw std::logic_error("only one engine runs at a time");
    currentEngine = this;
    Time::reset();
    if (options_.useDataDir && !options_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options_.dataDir, ec);
        if (ec)
            Log::error(
                format("cannot create the data folder {}: {}", options_.dataDir.string(), ec.message()));
        Log::attachFile(options_.dataDir / "raildrive.log");
        prefs_ = PreferenceStore::open(options_.dataDir / "preferences.db");
    } else {
        prefs_ = PreferenceStore::inMemory();
    }
    PreferenceStore::setCurrent(prefs_.get());
    scenes_ = std::make_unique<SceneManager>(options_.assetsDir);
    SceneManager::setCurrent(scenes_.get());
    // Both callbacks read systems_ when they run, so they cover the systems added further down.
    // Preferences are committed before the systems hear of the unload.
    scenes_->beforeUnload.push_back([this](Scene& scene) {
        prefs_->commit();
        for (auto& s : systems_)
            s->sceneUnloading(scene);
    });
    scenes_->afterLoad.push_back([this](Scene& scene) {
        for (auto& s : systems_)
            s->sceneLoaded(scene);
    });
    // A factory may return null to sit this engine out; system() then finds nothing of that type.
    for (const auto& entry : EngineSystems::all())
        if (auto system = entry.factory(options_)) systems_.push_back(std::move(system));
}

Engine::~Engine() {
    // The scene has to unload while the systems and the store still exist, because the
    // beforeUnload callback uses both.
    shutdown();
    systems_.clear();
    scenes_.reset();
    SceneManager::setCurrent(nullptr);
    // Objects kept across loads go with the engine that kept them.
    Lifecycle::current().destroyScene(Scene::persistent());
    PreferenceStore::setCurrent(nullptr);
    prefs_.reset();
    Log::detachFile();
    currentEngine = nullptr;
}

Engine* Engine::current() {
    return currentEngine;
}

bool Engine::start(const std::string& sceneName, std::string& error) {
    if (!scenes_->readBuildList(error)) return false;
    const std::string first = sceneName.empty() ? scenes_->buildList().front() : sceneName;
    return scenes_->switchNow(first, error);
}

void Engine::fixedSteps() {
    // Time that does not fill a whole step carries over: if the step were 0.02 s, 0.05 s would run
    // two steps and leave 0.01 s for the next frame.
    fixedAccumulator_ += static_cast<double>(Time::deltaTime());
    int steps = 0;
    // The small tolerance lets a sum that rounding left just short of a step still count as one.
    while (fixedAccumulator_ + 1e-9 >= Time::kFixedStep && steps < kMaxStepsPerFrame) {
        fixedAccumulator_ -= Time::kFixedStep;
        ++steps;
        Time::setInFixedStep(true);
        Lifecycle::current().runFixedUpdate();
        for (auto& s : systems_)
            s->physicsStep(Time::kFixedStep);
        Time::setInFixedStep(false);
    }
    // At the cap, the backlog is cut to one step at most: with a 0.02 s step and 0.5 s waiting,
    // eight steps use 0.16 s and the remaining 0.34 s becomes 0.02 s.
    if (steps == kMaxStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, Time::kFixedStep);
}

void Engine::frame(double realSeconds) {
    auto& lifecycle = Lifecycle::current();
    Time::advance(realSeconds);
    for (auto& s : systems_)
        s->beginFrame();
    lifecycle.runStarts();
    fixedSteps();
    // A second pass, so that objects made during the fixed steps can start before the update.
    lifecycle.runStarts();
    lifecycle.runUpdate();
    lifecycle.runScheduled();
    lifecycle.runLateUpdate();
    for (auto& s : systems_)
        s->endOfFrame();
    Input::endFrame();
    lifecycle.destroyMarked();
    scenes_->applyPendingSwitch();
    if (prefs_->pendingWriteCount() > 0) prefs_->commit();
}

void Engine::render() {
    for (auto& s : systems_)
        s->render();
}

void Engine::shutdown() {
    if (shutDown_) return;
    // Set first, so the destructor's call does nothing after an explicit shutdown().
    shutDown_ = true;
    scenes_->unloadActive();
    Lifecycle::current().destroyMarked();
    // Comes after the unload, to include preferences written while the scene was going away.
    prefs_->commit();
}

} // namespace rd
