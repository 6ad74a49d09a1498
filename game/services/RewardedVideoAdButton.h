#pragma once

#include "platform/core/Component.h"
#include "platform/services/ServiceEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <vector>

// A button that offers a rewarded video: pressable while a video is on hand at the main-menu
// placement, and worth 1000 coins when a video completes. It works in any scene; only the main
// menu's coin label is refreshed.
class RewardedVideoAdButton : public rd::Component {
public:
    rd::Ref<rd::Button> rewardedVideoBtn;
    rd::Ref<rd::Label> totalCoins;

    void ShowrewardedVideo();
    void checkVideoAvailable();
    // The reward for one completed video: the coins, the menu's label, the next load.
    void VideoCompleted();

    void onEnable() override;
    void onDisable() override;

private:
    // Every enabled button hears of a completed video, but the video pays once: the buttons
    // share one subscription, whose handler credits through the first of them and lets the
    // others refresh their labels.
    static void rewardCompletedVideo();
    static std::vector<rd::Ref<RewardedVideoAdButton>>& listeners();
    static rd::SubscriptionId completionSubscription_;

    void startListening();
    void stopListening();
    void showCoins();

    bool listening_ = false;
};
