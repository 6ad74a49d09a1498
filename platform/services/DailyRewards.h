#pragma once

#include "platform/core/Component.h"
#include "platform/services/DailyRewardService.h"

#include <memory>
#include <vector>

namespace rd {

// The daily-reward service as a scene object: its calendar is scene data, and the menu finds it
// by its tag ("Daily_Rewards" in the main menu). The service is made when the component wakes,
// on the running game's store, and goes with the component.
class DailyRewards : public Component {
public:
    std::vector<DailyReward> rewards;

    // Null before the component woke.
    DailyRewardService* service() const { return service_.get(); }

    void awake() override;

private:
    std::unique_ptr<DailyRewardService> service_;
};

} // namespace rd
