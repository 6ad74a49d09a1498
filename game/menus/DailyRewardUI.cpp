/*
 * Draws one calendar tile from values that its owner writes into it. Initialize turns day and
 * reward into text and a picture, and Refresh turns state into a background and a claimed mark.
 * Neither is called from here, so the owner calls the matching one after each change.
 */
#include "game/menus/DailyRewardUI.h"

#include "platform/core/Format.h"
#include "platform/core/TypeRegistry.h"

#include <array>

RD_ENUM(DailyRewardState, "UNCLAIMED_AVAILABLE", "UNCLAIMED_UNAVAILABLE", "CLAIMED");

RD_COMPONENT(DailyRewardUI) {
    type.field("day", &DailyRewardUI::day)
        .field("reward", &DailyRewardUI::reward)
        .field("state", &DailyRewardUI::state)
        .field("background", &DailyRewardUI::background)
        .field("textDay", &DailyRewardUI::textDay)
        .field("textReward", &DailyRewardUI::textReward)
        .field("imageReward", &DailyRewardUI::imageReward)
        .field("claimedMark", &DailyRewardUI::claimedMark)
        .field("claimableLook", &DailyRewardUI::claimableLook)
        .field("waitingLook", &DailyRewardUI::waitingLook)
        .field("claimedLook", &DailyRewardUI::claimedLook)
        .operation("Initialize", &DailyRewardUI::Initialize)
        .operation("Refresh", &DailyRewardUI::Refresh);
    // claimedMark is not among the required fields, since Refresh tests it before use.
    type.check([](const DailyRewardUI& tile, std::vector<std::string>& problems) {
        const std::pair<const char*, bool> required[] = {
            {"background", bool(tile.background)},       {"textDay", bool(tile.textDay)},
            {"textReward", bool(tile.textReward)},       {"imageReward", bool(tile.imageReward)},
            {"claimableLook", bool(tile.claimableLook)}, {"waitingLook", bool(tile.waitingLook)},
            {"claimedLook", bool(tile.claimedLook)}};
        for (const auto& [field, set] : required)
            if (!set) problems.push_back(std::string(field) + " is not set");
    });
}

void DailyRewardUI::Initialize() {
    textDay->setText(rd::format("DAY {}", day));
    // An amount of 50 shows "50"; an amount of 0 or less shows the unit's text instead.
    textReward->setText(reward.amount > 0 ? std::to_string(reward.amount) : reward.unit);
    // A picture that does not load leaves the present sprite in place.
    if (auto picture = rd::Asset<rd::Sprite>::load(reward.picture)) imageReward->setSprite(picture);
}

void DailyRewardUI::Refresh() {
    // The enum's value is the index, 0 claimable, 1 waiting, 2 claimed, so this array and
    // DailyRewardState must change together.
    const std::array<const rd::Asset<rd::Sprite>*, 3> looks{&claimableLook, &waitingLook, &claimedLook};
    background->setSprite(*looks[static_cast<std::size_t>(state)]);
    if (claimedMark) claimedMark->setActive(state == DailyRewardState::CLAIMED);
}
