#include "game/services/Vexlo_GameManager.h"

#include "game/services/AdsManager.h"
#include "platform/core/Log.h"
#include "platform/services/AdPlacement.h"
#include "platform/services/ServicesSystem.h"

namespace Vexlo_Plugin {

std::unique_ptr<GameManager> GameManager::_instance;

GameManager& GameManager::Instance() {
    if (!_instance) _instance.reset(new GameManager());
    return *_instance;
}

GameManager::GameManager() {
    bannerViewOfRunningService();
}

rd::BannerViewId GameManager::bannerViewOfRunningService() {
    if (!viewService_.expired()) return bannerView;
    auto& ads = rd::ServicesSystem::ads();
    bannerView = ads.createBannerView();
    // The service's events hold their handlers until the service goes, and this one holds the
    // token: the facade's weak reference to it expires exactly when the service does.
    auto token = std::make_shared<int>(0);
    ads.initialisationSucceeded.subscribe([token] {});
    viewService_ = token;
    return bannerView;
}

// The presenter maps the number to a placement; without one in the running scenes nothing
// is shown and nothing is said.
void GameManager::showInterstitial(int indexNo) {
    if (AdsManager* presenter = AdsManager::Instance.get()) presenter->ShowInterstitial(indexNo);
}

// Every banner of this facade shows at the selection-scene placement, whatever number comes.
void GameManager::showBanner(int) {
    rd::ServicesSystem::ads().showBanner(bannerViewOfRunningService(), rd::AdPlacement::SelectionScene);
}

void GameManager::HideBanner() {} // the scenes hide their banner through the ad presenter

void GameManager::GameAnalyticeEventStart(const std::string& eventString) {
    rd::ServicesSystem::analytics().progressionEvent(rd::AnalyticsService::Status::Start, eventString);
}

void GameManager::GameAnalyticeEventEnd(const std::string&) {} // the game sends only Start events

void GameManager::showMoreFunURL() {
    rd::ServicesSystem::device().openUrl(rd::ServicesSystem::settings().developerPage);
}

void GameManager::showRateUsURL() {
    auto& device = rd::ServicesSystem::device();
    device.openUrl(rd::ServicesSystem::settings().productPage(device.packageIdentifier()));
}

} // namespace Vexlo_Plugin
