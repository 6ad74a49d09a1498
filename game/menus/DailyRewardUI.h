#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/services/DailyRewardService.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"

// One day of the daily-reward calendar: its number, its prize, and whether it can be claimed now,
// is still to come or has been claimed, each with a look of its own.
enum class DailyRewardState : int { UNCLAIMED_AVAILABLE, UNCLAIMED_UNAVAILABLE, CLAIMED };

class DailyRewardUI : public rd::Component {
public:
    int day = 0;
    rd::DailyReward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    rd::Ref<rd::UiImage> background;
    rd::Ref<rd::Label> textDay;
    rd::Ref<rd::Label> textReward;
    rd::Ref<rd::UiImage> imageReward;
    rd::Ref<rd::GameObject> claimedMark;
    rd::Asset<rd::Sprite> claimableLook;
    rd::Asset<rd::Sprite> waitingLook;
    rd::Asset<rd::Sprite> claimedLook;

    // After the day and the prize are set: the day's number, amount and picture.
    void Initialize();
    // After the state is set: the tile's look.
    void Refresh();
};
