#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/services/AdMediation.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/ServiceSettings.h"

#include <memory>

namespace rd {

// The outside services of the running game, alive for the whole run (they outlive every scene):
// the ad mediation, the analytics journal in the data folder and the device services, with the
// settings of assets/settings.json. Their events are delivered at the start of each frame, on
// the main thread, before any component runs.
class ServicesSystem : public EngineSystem {
public:
    explicit ServicesSystem(const EngineOptions& options);
    ~ServicesSystem() override;

    // The running engine's services, or null outside an engine (as every system's current()).
    static ServicesSystem* current();
    // The services of the running engine; these throw outside one, so code that may run without
    // an engine asks current() first.
    static AdMediation& ads() { return running().ads_; }
    static AnalyticsService& analytics() { return *running().analytics_; }
    static DeviceServices& device() { return running().device_; }
    static const ServiceSettings& settings() { return running().settings_; }

    void beginFrame() override;

private:
    static ServicesSystem& running();

    ServiceSettings settings_;
    AdMediation ads_;
    std::unique_ptr<AnalyticsService> analytics_;
    DeviceServices device_;
};

} // namespace rd
