#pragma once

#include "game/menus/DailyRewardUI.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/services/DailyRewards.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"

#include <string>
#include <vector>

// The main menu's daily-reward panel over the platform's daily-reward service (the object tagged
// "Daily_Rewards"): the seven-day calendar, the claim button, the countdown to the next reward,
// and each claimed day turned into the game's prize, coins or a free train. Without the service,
// or with fewer day tiles than the calendar has days, the panel says so once in the log and shows
// no calendar.
class DailyRewardsInterface : public rd::Component {
public:
    bool isDebug = false;
    rd::Ref<rd::GameObject> panelDebug;
    rd::Ref<rd::GameObject> panelReward;
    rd::Ref<rd::Label> textReward;
    rd::Ref<rd::Button> buttonClaim;
    rd::Ref<rd::UiImage> imageReward;
    rd::Ref<rd::Label> textTimeDue;
    bool readyToClaim = false;
    std::vector<rd::Ref<DailyRewardUI>> dailyRewardsUI;
    rd::Ref<rd::DailyRewards> dailyRewards;
    std::vector<rd::Ref<rd::GameObject>> dailyRewardGo;
    rd::Ref<rd::Label> top_bar_text;
    rd::Asset<rd::AudioClip> Claim_sound;

    static constexpr const char* kServiceTag = "Daily_Rewards";

    void InitializeDailyRewardsUI();
    void UpdateUI();
    void CheckTimeDifference();
    void OnInitialize(bool error, std::string message);
    void OnClaimPrize(int day);
    void Claim_Button();
    void Close_Reward_Given_Panel();
    void Advanced_One_Day();
    void advance_one_hour();
    void Reset_All_Values();

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    rd::DailyRewardService* service() const;
    bool calendarShown() const { return calendarReady_; }
    rd::Routine followClock();
    void payPrize(int day, const rd::DailyReward& prize);

    bool calendarReady_ = false;
    bool countingDown_ = false;
    rd::SubscriptionId claimedSubscription_ = 0;
    rd::SubscriptionId initialisedSubscription_ = 0;
    rd::DailyRewardService* subscribedTo_ = nullptr;
};
