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

    // The running game's services; they throw when no engine runs.
    static ServicesSystem& current();
    static AdMediation& ads() { return current().ads_; }
    static AnalyticsService& analytics() { return *current().analytics_; }
    static DeviceServices& device() { return current().device_; }
    static const ServiceSettings& settings() { return current().settings_; }

    void beginFrame() override;

private:
    ServiceSettings settings_;
    AdMediation ads_;
    std::unique_ptr<AnalyticsService> analytics_;
    DeviceServices device_;
};

} // namespace rd
