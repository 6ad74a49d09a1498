/*
 * Binds the calendar panel to the daily-reward service: start builds the tiles, UpdateUI paints
 * them from the service's claim state, and a per-frame routine advances the service and the
 * countdown. Claim_Button asks the service to claim, and the prizeClaimed news brings
 * OnClaimPrize, which pays and announces the prize. calendarReady_ opens the panel's methods once
 * the tiles are built, and readyToClaim holds the countdown back while a prize waits. awake has to
 * find the service before onEnable can subscribe to it.
 */
#include "game/menus/DailyRewardsInterface.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <limits>

RD_COMPONENT(DailyRewardsInterface) {
    type.field("isDebug", &DailyRewardsInterface::isDebug)
        .field("panelDebug", &DailyRewardsInterface::panelDebug)
        .field("panelReward", &DailyRewardsInterface::panelReward)
        .field("textReward", &DailyRewardsInterface::textReward)
        .field("buttonClaim", &DailyRewardsInterface::buttonClaim)
        .field("imageReward", &DailyRewardsInterface::imageReward)
        .field("textTimeDue", &DailyRewardsInterface::textTimeDue)
        .field("readyToClaim", &DailyRewardsInterface::readyToClaim)
        .field("dailyRewardsUI", &DailyRewardsInterface::dailyRewardsUI)
        .field("dailyRewards", &DailyRewardsInterface::dailyRewards)
        .field("dailyRewardGo", &DailyRewardsInterface::dailyRewardGo)
        .field("top_bar_text", &DailyRewardsInterface::top_bar_text)
        .field("Claim_sound", &DailyRewardsInterface::Claim_sound)
        .operation("InitializeDailyRewardsUI", &DailyRewardsInterface::InitializeDailyRewardsUI)
        .operation("UpdateUI", &DailyRewardsInterface::UpdateUI)
        .operation("CheckTimeDifference", &DailyRewardsInterface::CheckTimeDifference)
        .operation("OnClaimPrize", &DailyRewardsInterface::OnClaimPrize)
        .operation("Claim_Button", &DailyRewardsInterface::Claim_Button)
        .operation("Close_Reward_Given_Panel", &DailyRewardsInterface::Close_Reward_Given_Panel)
        .operation("Advanced_One_Day", &DailyRewardsInterface::Advanced_One_Day)
        .operation("advance_one_hour", &DailyRewardsInterface::advance_one_hour)
        .operation("Reset_All_Values", &DailyRewardsInterface::Reset_All_Values);
    type.check([](const DailyRewardsInterface& panel, std::vector<std::string>& problems) {
        const std::pair<const char*, bool> required[] = {
            {"panelReward", bool(panel.panelReward)}, {"textReward", bool(panel.textReward)},
            {"buttonClaim", bool(panel.buttonClaim)}, {"imageReward", bool(panel.imageReward)},
            {"textTimeDue", bool(panel.textTimeDue)}, {"top_bar_text", bool(panel.top_bar_text)}};
        for (const auto& [field, set] : required)
            if (!set) problems.push_back(rd::format("{} is not set", field));
        // Looked up as the game looks it up, whether or not the panel has woken.
        rd::GameObject* holder = rd::findObjectWithTag(DailyRewardsInterface::kServiceTag);
        const auto* calendar = holder ? holder->getComponent<rd::DailyRewards>() : nullptr;
        if (!calendar) {
            problems.push_back("no active object tagged \"Daily_Rewards\" carries a DailyRewards service");
            // Without the service there is no number of days to compare the tiles with.
            return;
        }
        // Spare tiles pass, since InitializeDailyRewardsUI uses just the first ones; 6 tiles for 7
        // days are reported.
        if (panel.dailyRewardGo.size() < calendar->rewards.size())
            problems.push_back(rd::format("dailyRewardGo has {} day tiles for a calendar of {} days",
                                          panel.dailyRewardGo.size(), calendar->rewards.size()));
        for (std::size_t i = 0; i < panel.dailyRewardGo.size(); ++i)
            if (!panel.dailyRewardGo[i] || !panel.dailyRewardGo[i]->getComponent<DailyRewardUI>())
                problems.push_back(rd::format("dailyRewardGo entry {} has no DailyRewardUI", i));
    });
}

namespace {
rd::PreferenceStore& prefs() {
    return rd::PreferenceStore::current();
}

// Adds to the stored balance and stops at the largest int. The test subtracts before anything is
// added, so the sum cannot overflow: a balance 100 below the limit plus 250 stores the limit. The
// amount must not be negative, or limit - amount would itself overflow; payPrize raises it to at
// least 0.
void addCoins(int amount) {
    const int balance = prefs().getInt("Coins");
    const int limit = std::numeric_limits<int>::max();
    prefs().setInt("Coins", balance > limit - amount ? limit : balance + amount);
}

// What each day of the calendar gives besides its picture: coins, or the train whose price key
// it clears. Days outside the table give nothing.
enum class Prize { Coins, Train };
struct DayPrize {
    int day;
    Prize prize;
    int trainNumber;
};
// The train's number comes from this table and not from the day: day 5 clears the key TPrice6. For
// coins the number is not read.
constexpr DayPrize kDayPrizes[] = {{1, Prize::Coins, 0}, {2, Prize::Train, 2}, {3, Prize::Coins, 0},
                                   {4, Prize::Coins, 0}, {5, Prize::Train, 6}, {6, Prize::Coins, 0},
                                   {7, Prize::Train, 7}};

const DayPrize* prizeOfDay(int day) {
    for (const DayPrize& entry : kDayPrizes)
        if (entry.day == day) return &entry;
    return nullptr;
}
} // namespace

void DailyRewardsInterface::awake() {
    // When no object has the tag, dailyRewards keeps the value it already had.
    if (rd::GameObject* holder = rd::findObjectWithTag(kServiceTag))
        dailyRewards = holder->getComponent<rd::DailyRewards>();
}

// Asks the Ref on each call instead of keeping the pointer, and gives null when the Ref is empty
// or the calendar has no service, so callers test the result.
rd::DailyRewardService* DailyRewardsInterface::service() const {
    const rd::DailyRewards* calendar = dailyRewards.get();
    return calendar ? calendar->service() : nullptr;
}

void DailyRewardsInterface::onEnable() {
    rd::DailyRewardService* rewards = service();
    if (!rewards) return;
    // Kept so that onDisable can tell whether the service it finds then is the one that issued
    // these ids.
    subscribedTo_ = rewards;
    // The callback holds a Ref and not a bare this, so news is dropped when the panel can no
    // longer be reached.
    claimedSubscription_ =
        rewards->prizeClaimed.subscribe([self = rd::Ref<DailyRewardsInterface>(this)](int day) {
            if (auto* panel = self.get())
                rd::Lifecycle::dispatch(*panel, "OnClaimPrize", [panel, day] { panel->OnClaimPrize(day); });
        });
    initialisedSubscription_ = rewards->initialised.subscribe(
        [self = rd::Ref<DailyRewardsInterface>(this)](bool error, const std::string& message) {
            if (auto* panel = self.get())
                rd::Lifecycle::dispatch(*panel, "OnInitialize",
                                        [panel, error, &message] { panel->OnInitialize(error, message); });
        });
    // The service tells its news from its frame step, which runs while the panel is open.
    startRoutine(followClock());
}

void DailyRewardsInterface::onDisable() {
    // The subscriptions belong to the service they were made on, which goes with its own object.
    if (subscribedTo_ && subscribedTo_ == service()) {
        subscribedTo_->prizeClaimed.unsubscribe(claimedSubscription_);
        subscribedTo_->initialised.unsubscribe(initialisedSubscription_);
    }
    // Cleared in either case, so no pointer to a service that may be gone is kept after this call.
    subscribedTo_ = nullptr;
}

void DailyRewardsInterface::start() {
    // The tiles come before UpdateUI, which hides the claim button and returns while
    // calendarReady_ is false.
    InitializeDailyRewardsUI();
    if (panelDebug) panelDebug->setActive(isDebug);
    UpdateUI();
}

// Hands each tile its day and prize. The size test must precede the loop, which indexes
// dailyRewardGo by day without a further check. Both early returns leave calendarReady_ as it was,
// so after a failed first call UpdateUI, CheckTimeDifference and Claim_Button stop at their
// guards.
void DailyRewardsInterface::InitializeDailyRewardsUI() {
    rd::DailyRewardService* rewards = service();
    if (!rewards) {
        rd::Log::error(rd::format("{}: no object tagged \"{}\" carries a daily-reward service; the panel "
                                  "shows no calendar",
                                  describe(), kServiceTag));
        return;
    }
    const int days = rewards->rewardCount();
    if (static_cast<int>(dailyRewardGo.size()) < days) {
        rd::Log::error(rd::format("{}: {} day tiles for a calendar of {} days; the panel shows no calendar",
                                  describe(), dailyRewardGo.size(), days));
        return;
    }
    // A repeated call rebuilds the list instead of entering each tile twice.
    dailyRewardsUI.clear();
    for (int day = 1; day <= days; ++day) {
        // Days count from 1 and the vector from 0, so day 7 is at index 6.
        DailyRewardUI* tile = dailyRewardGo[static_cast<std::size_t>(day - 1)]->getComponent<DailyRewardUI>();
        tile->day = day;
        tile->reward = rewards->reward(day);
        tile->Initialize();
        dailyRewardsUI.push_back(tile);
    }
    calendarReady_ = true;
}

// After an error the countdown is not started. UpdateUI goes first so that readyToClaim is current
// when CheckTimeDifference tests it.
void DailyRewardsInterface::OnInitialize(bool error, std::string) {
    if (error) return;
    UpdateUI();
    CheckTimeDifference();
    countingDown_ = true;
}

// Once per frame for as long as the panel is open: the service's clock moves on and, once it has
// reported that it is ready, the countdown follows it.
rd::Routine DailyRewardsInterface::followClock() {
    for (;;) {
        // Updated before the countdown is read, so the text follows the time of this frame.
        if (rd::DailyRewardService* rewards = service()) rewards->update();
        if (countingDown_) CheckTimeDifference();
        co_await rd::nextFrame();
    }
}

// Derives each tile's state from two numbers. With lastClaimed 3 and claimable 4, days 1 to 3 are
// claimed, day 4 is available and days 5 to 7 wait. The claimable test comes first and wins: with
// lastClaimed 7 and claimable 1, day 1 is available although it is not above lastClaimed.
void DailyRewardsInterface::UpdateUI() {
    rd::DailyRewardService* rewards = service();
    if (!calendarShown() || !rewards) {
        if (buttonClaim) buttonClaim->gameObject().setActive(false);
        return;
    }
    rewards->refreshClaimState();
    const int claimable = rewards->claimableDay();
    const int lastClaimed = rewards->lastClaimedDay();
    bool anyClaimable = false;
    for (const auto& ref : dailyRewardsUI) {
        DailyRewardUI* tile = ref.get();
        if (!tile) continue;
        if (tile->day == claimable) {
            tile->state = DailyRewardState::UNCLAIMED_AVAILABLE;
            anyClaimable = true;
        } else {
            tile->state = tile->day <= lastClaimed ? DailyRewardState::CLAIMED
                                                   : DailyRewardState::UNCLAIMED_UNAVAILABLE;
        }
        tile->Refresh();
    }
    buttonClaim->gameObject().setActive(anyClaimable);
    // With nothing claimable the old text stays for now; readyToClaim turns false below, which
    // lets CheckTimeDifference write the waiting time.
    if (anyClaimable) textTimeDue->setText("You can claim your reward!");
    readyToClaim = anyClaimable;
}

void DailyRewardsInterface::CheckTimeDifference() {
    rd::DailyRewardService* rewards = service();
    // While a prize waits, readyToClaim keeps this per-frame call from writing over the claim
    // message.
    if (readyToClaim || !calendarShown() || !rewards) return;
    if (rewards->timeUntilNextClaim() > std::chrono::seconds(0)) {
        textTimeDue->setText(
            rd::format("Come back in {} for your next reward", rewards->timeUntilNextClaimText()));
        return;
    }
    // UpdateUI sets the flag again from the service's answer, so if no day is claimable after all
    // it falls back to false and the next call tries again.
    readyToClaim = true;
    UpdateUI();
}

// However fast the button is tapped, the service has one day to give: a tap with nothing to
// claim does nothing.
void DailyRewardsInterface::Claim_Button() {
    rd::DailyRewardService* rewards = service();
    if (!calendarShown() || !rewards) return;
    rewards->refreshClaimState();
    if (rewards->claimableDay() == 0) return;
    rewards->claim();
    readyToClaim = false;
    UpdateUI();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    if (auto* source = getComponent<rd::AudioSource>()) source->PlayOneShot(Claim_sound);
    panelReward->setActive(true);
    rd::DailyRewardService* rewards = service();
    // A missing service or a day outside 1 to rewardCount gives a default DailyReward instead of a
    // lookup out of range; the panel opens all the same.
    const rd::DailyReward prize =
        rewards && day >= 1 && day <= rewards->rewardCount() ? rewards->reward(day) : rd::DailyReward{};
    textReward->setText(prize.amount >= 1 ? rd::format("You got {} {}!", prize.amount, prize.unit)
                                          : rd::format("You unlocked  {}!", prize.unit));
    // Paid before the top bar is written, so that the bar shows the new balance.
    payPrize(day, prize);
    top_bar_text->setText(std::to_string(prefs().getInt("Coins")));
}

// The day picks the kind of prize from kDayPrizes, while the coin amount and the picture come from
// the service. Day 3 with an amount of 200 adds 200 coins; day 5 stores 0 under TPrice6. A day
// outside the table returns at once, which leaves the prize picture as it was too.
void DailyRewardsInterface::payPrize(int day, const rd::DailyReward& prize) {
    const DayPrize* entry = prizeOfDay(day);
    if (!entry) return;
    if (auto picture = rd::Asset<rd::Sprite>::load(prize.picture)) imageReward->setSprite(picture);
    if (entry->prize == Prize::Coins)
        addCoins(std::max(prize.amount, 0));
    else
        prefs().setInt(rd::format("TPrice{}", entry->trainNumber), 0);
}

void DailyRewardsInterface::Close_Reward_Given_Panel() {
    panelReward->setActive(false);
}

void DailyRewardsInterface::Advanced_One_Day() {
    if (rd::DailyRewardService* rewards = service()) rewards->addClockOffset(std::chrono::hours(24));
    // Repaints at once, because the moved clock may have made another day claimable.
    UpdateUI();
}

void DailyRewardsInterface::advance_one_hour() {
    if (rd::DailyRewardService* rewards = service()) rewards->addClockOffset(std::chrono::hours(1));
    UpdateUI();
}

// Does not repaint, so the tiles keep their looks until the next UpdateUI. Lowering readyToClaim
// lets CheckTimeDifference past its guard again, and that calls UpdateUI as soon as no waiting
// time is left.
void DailyRewardsInterface::Reset_All_Values() {
    if (rd::DailyRewardService* rewards = service()) {
        rewards->resetHistory();
        rewards->setClockOffset(std::chrono::seconds(0));
    }
    readyToClaim = false;
}
