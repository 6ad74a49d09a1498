/*
 * Ties the outside services to the engine's life and frame. A static registration lets the engine
 * build the system from its options; the constructor loads the settings first and hands them to
 * the services, and beginFrame then drives ads and device once per frame.
 */
#include "platform/services/ServicesSystem.h"

#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SystemOrder.h"
#include "platform/script/ScriptRunner.h"

#include <stdexcept>

namespace rd {
namespace {

[[maybe_unused]] const bool registered =
    EngineSystems::add("services", SystemOrder::kServices,
                       [](const EngineOptions& o) { return std::make_unique<ServicesSystem>(o); });

} // namespace

// The ads and the device are built from settings_, so it must stay declared before them.
ServicesSystem::ServicesSystem(const EngineOptions& options)
    : settings_(ServiceSettings::load(options.assetsDir / "settings.json")), ads_(settings_.adTimings),
      analytics_(
          std::make_unique<AnalyticsService>(options.useDataDir ? options.dataDir : std::filesystem::path())),
      device_(settings_) {
    ScriptRunner::eventCounter() = [this](const std::string& name) {
        return static_cast<int>(analytics_->count(name));
    };
}

ServicesSystem::~ServicesSystem() {
    // The counter captures this, so it must be cleared before the system goes.
    ScriptRunner::eventCounter() = nullptr;
    analytics_->shutdown();
}

ServicesSystem* ServicesSystem::current() {
    Engine* engine = Engine::current();
    return engine ? engine->system<ServicesSystem>() : nullptr;
}

ServicesSystem& ServicesSystem::running() {
    ServicesSystem* services = current();
    if (!services) throw std::logic_error("the outside services are not running");
    return *services;
}

void ServicesSystem::beginFrame() {
    // Unscaled time keeps the ad timings in real seconds when game time is slowed or paused.
    const double real = Time::unscaledDeltaTime();
    ads_.update(real);
    device_.update();
    if (device_.quitRequested()) Engine::current()->requestQuit();
}

} // namespace rd
