#include "game/services/AdsManager.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/AdPlacement.h"
#include "platform/services/ServicesSystem.h"

#include <array>
#include <optional>
#include <string_view>

rd::Ref<AdsManager> AdsManager::Instance;

RD_COMPONENT(AdsManager) {
    type.field("calling_obj", &AdsManager::calling_obj)
        .operation("ShowInterstitial", &AdsManager::ShowInterstitial)
        .operation("ShowBanner", &AdsManager::ShowBanner)
        .operation("ShowBannerGamePlay", &AdsManager::ShowBannerGamePlay)
        .operation("HideBanner", &AdsManager::HideBanner)
        .operation("ShowRewardVideo", &AdsManager::ShowRewardVideo)
        .operation("onInterstitialAdShown", &AdsManager::onInterstitialAdShown)
        .operation("onInterstitialAdFailedToShow", &AdsManager::onInterstitialAdFailedToShow);
}

namespace {

// The placement of each interstitial number, in the number's order.
constexpr std::array<std::string_view, 5> kInterstitialPlacements{
    rd::AdPlacement::MainMenu, rd::AdPlacement::SelectionScene, rd::AdPlacement::OnPause,
    rd::AdPlacement::OnSuccess, rd::AdPlacement::OnFailure};

std::optional<std::string_view> interstitialPlacement(int number) {
    if (number < 0 || number >= static_cast<int>(kInterstitialPlacements.size())) return std::nullopt;
    return kInterstitialPlacements[static_cast<std::size_t>(number)];
}

bool adServiceExists() {
    return rd::ServicesSystem::current() && rd::ServicesSystem::ads().exists();
}

// The service's events reach the presenter through its reference, so one that arrives after the
// presenter is gone changes nothing.
using PlacementHandler = void (AdsManager::*)(std::string);
rd::ServiceEvent<std::string>::Handler toPresenter(AdsManager& presenter, const char* what,
                                                   PlacementHandler handler) {
    return [self = rd::Ref<AdsManager>(presenter), what, handler](const std::string& placement) {
        if (AdsManager* p = self.get()) rd::Lifecycle::dispatch(*p, what, [&] { (p->*handler)(placement); });
    };
}

} // namespace

// The banner view belongs to the presenter from the start. A presenter made where no services
// run (a scene checked offline) has none, and its banner calls are refused by the service.
AdsManager::AdsManager() {
    if (rd::ServicesSystem::current()) bannerView = rd::ServicesSystem::ads().createBannerView();
}

void AdsManager::start() {
    Instance = this;
    auto& ads = rd::ServicesSystem::ads();
    shownSubscription_ = ads.interstitialShown.subscribe(
        toPresenter(*this, "onInterstitialAdShown", &AdsManager::onInterstitialAdShown));
    failedSubscription_ = ads.interstitialFailedToShow.subscribe(
        toPresenter(*this, "onInterstitialAdFailedToShow", &AdsManager::onInterstitialAdFailedToShow));
    // A scene started on its own (not through the start-up scenes) has no ad service yet.
    if (!ads.exists()) return;
    ads.requestInterstitialLoad();
    ads.requestRewardedVideoLoad();
}

void AdsManager::onDestroy() {
    if (!rd::ServicesSystem::current()) return;
    auto& ads = rd::ServicesSystem::ads();
    ads.interstitialShown.unsubscribe(shownSubscription_);
    ads.interstitialFailedToShow.unsubscribe(failedSubscription_);
    // The banner goes with the presenter that showed it: the next scene shows its own.
    ads.hideBanner(bannerView);
}

void AdsManager::ShowInterstitial(int ID) {
    if (!adServiceExists()) return;
    const auto placement = interstitialPlacement(ID);
    if (!placement) return;
    auto& ads = rd::ServicesSystem::ads();
    if (ads.isInterstitialAvailable(*placement))
        ads.showInterstitial(*placement);
    else
        ads.requestInterstitialLoad();
}

void AdsManager::ShowBanner() {
    if (!adServiceExists()) return;
    rd::ServicesSystem::ads().showBanner(bannerView, rd::AdPlacement::MainMenu);
}

void AdsManager::ShowBannerGamePlay() {
    if (!adServiceExists()) return;
    rd::ServicesSystem::ads().showBanner(bannerView, rd::AdPlacement::SelectionScene);
}

void AdsManager::HideBanner() {
    if (!adServiceExists()) return;
    rd::ServicesSystem::ads().hideBanner(bannerView);
}

void AdsManager::ShowRewardVideo(rd::Ref<rd::GameObject> obj) {
    calling_obj = obj;
    if (!adServiceExists()) return;
    auto& ads = rd::ServicesSystem::ads();
    if (ads.isRewardedVideoAvailable(rd::AdPlacement::MainMenu))
        ads.showRewardedVideo(rd::AdPlacement::MainMenu);
    else
        ads.requestRewardedVideoLoad();
}

// After each showing, or failed showing, the next interstitial starts loading, so that one is
// normally on hand when the game asks.
void AdsManager::onInterstitialAdShown(std::string) {
    if (!adServiceExists()) return;
    rd::ServicesSystem::ads().requestInterstitialLoad();
}

void AdsManager::onInterstitialAdFailedToShow(std::string) {
    if (!adServiceExists()) return;
    rd::ServicesSystem::ads().requestInterstitialLoad();
}
