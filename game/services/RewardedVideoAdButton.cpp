/*
 * Lets a button offer a rewarded video and turns a completed one into coins. Enabling asks for a
 * load if no video is on hand, starts a repeating poll that sets the button's state, and joins a
 * static list of listening buttons. The first button to join opens the shared completion
 * subscription and the last to leave closes it. When a video completes, the handler credits
 * through the first live entry in that list, and the others just redraw the balance, which is kept
 * in the preference store.
 */
#include "game/services/RewardedVideoAdButton.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AdPlacement.h"
#include "platform/services/ServicesSystem.h"

#include <algorithm>
#include <string>

rd::SubscriptionId RewardedVideoAdButton::completionSubscription_ = 0;

RD_COMPONENT(RewardedVideoAdButton) {
    type.field("rewardedVideoBtn", &RewardedVideoAdButton::rewardedVideoBtn)
        .field("totalCoins", &RewardedVideoAdButton::totalCoins)
        .operation("ShowrewardedVideo", &RewardedVideoAdButton::ShowrewardedVideo)
        .operation("checkVideoAvailable", &RewardedVideoAdButton::checkVideoAvailable)
        .operation("VideoCompleted", &RewardedVideoAdButton::VideoCompleted);
    type.check([](const RewardedVideoAdButton& button, std::vector<std::string>& problems) {
        if (!button.rewardedVideoBtn) problems.push_back("rewardedVideoBtn names no button");
    });
}

namespace {

constexpr int kVideoReward = 1000;

bool videoOnHand() {
    return rd::ServicesSystem::ads().isRewardedVideoAvailable(rd::AdPlacement::MainMenu);
}

} // namespace

std::vector<rd::Ref<RewardedVideoAdButton>>& RewardedVideoAdButton::listeners() {
    static std::vector<rd::Ref<RewardedVideoAdButton>> enabled;
    return enabled;
}

void RewardedVideoAdButton::onEnable() {
    if (!rd::ServicesSystem::current() || !rd::ServicesSystem::ads().exists())
        return; // the scene keeps it as it is
    auto& ads = rd::ServicesSystem::ads();
    if (!videoOnHand()) ads.requestRewardedVideoLoad();
    // The button stays unpressable until the first run of checkVideoAvailable finds a video.
    rewardedVideoBtn->interactable = false;
    invokeRepeating("checkVideoAvailable", 0.1, 0.3);
    startListening();
}

void RewardedVideoAdButton::onDisable() {
    stopListening();
    cancelInvoke("checkVideoAvailable");
}

void RewardedVideoAdButton::checkVideoAvailable() {
    rewardedVideoBtn->interactable = videoOnHand();
}

void RewardedVideoAdButton::ShowrewardedVideo() {
    // The poll's last answer may be out of date when the press comes, so availability is asked
    // again.
    if (videoOnHand()) rd::ServicesSystem::ads().showRewardedVideo(rd::AdPlacement::MainMenu);
}

void RewardedVideoAdButton::VideoCompleted() {
    auto& prefs = rd::PreferenceStore::current();
    // A stored balance of 250 becomes 1250. The write must come before showCoins, which reads the
    // store again.
    prefs.setInt("Coins", prefs.getInt("Coins") + kVideoReward);
    showCoins();
    rd::ServicesSystem::ads().requestRewardedVideoLoad();
}

void RewardedVideoAdButton::showCoins() {
    if (rd::SceneManager::current().activeSceneName() != "MainMenu" || !totalCoins) return;
    totalCoins->setText(std::to_string(rd::PreferenceStore::current().getInt("Coins")));
}

void RewardedVideoAdButton::startListening() {
    if (listening_) return;
    listening_ = true;
    listeners().push_back(this);
    // Zero means that no subscription is held, so a second button joins the list without
    // subscribing again.
    if (completionSubscription_ == 0)
        completionSubscription_ =
            rd::ServicesSystem::ads().rewardedVideoCompleted.subscribe(rewardCompletedVideo);
}

void RewardedVideoAdButton::stopListening() {
    if (!listening_) return;
    listening_ = false;
    auto& enabled = listeners();
    // Dead references go out along with this button; left in, they would keep the list from
    // emptying and the subscription from closing.
    std::erase_if(enabled, [this](const auto& button) { return !button || button.get() == this; });
    if (!enabled.empty()) return;
    if (rd::ServicesSystem::current())
        rd::ServicesSystem::ads().rewardedVideoCompleted.unsubscribe(completionSubscription_);
    completionSubscription_ = 0;
}

void RewardedVideoAdButton::rewardCompletedVideo() {
    const std::vector<rd::Ref<RewardedVideoAdButton>> enabled = listeners(); // a handler may switch one off
    bool paid = false;
    for (const auto& ref : enabled) {
        RewardedVideoAdButton* button = ref.get();
        if (!button) continue;
        // With three live buttons the balance rises by 1000, not 3000.
        if (paid) {
            rd::Lifecycle::dispatch(*button, "VideoCompleted", [button] { button->showCoins(); });
            continue;
        }
        paid = true; // even if the first button's step fails after the credit
        rd::Lifecycle::dispatch(*button, "VideoCompleted", [button] { button->VideoCompleted(); });
    }
}
