/*
 * Registers the calendar as scene data, with a check that reports an empty one, and builds the
 * reward service from it on waking.
 */
#include "platform/services/DailyRewards.h"

#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"

namespace rd {

RD_RECORD(DailyReward) {
    type.field("unit", &DailyReward::unit)
        .field("amount", &DailyReward::amount)
        .field("picture", &DailyReward::picture);
}

RD_COMPONENT(DailyRewards) {
    type.field("rewards", &DailyRewards::rewards)
        .check([](const DailyRewards& d, std::vector<std::string>& problems) {
            if (d.rewards.empty()) problems.push_back("the calendar has no rewards");
        });
}

void DailyRewards::awake() {
    // The service gets its own copy of the calendar, so later changes to rewards do not reach it.
    service_ = std::make_unique<DailyRewardService>(PreferenceStore::current(), rewards);
}

} // namespace rd
