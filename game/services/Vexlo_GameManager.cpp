#include "game/services/Vexlo_GameManager.h"

#include "platform/services/ServicesSystem.h"

namespace Vexlo_Plugin {

std::unique_ptr<GameManager> GameManager::_instance;

GameManager& GameManager::Instance() {
    if (!_instance) _instance.reset(new GameManager());
    return *_instance;
}

GameManager::GameManager() : bannerView(rd::ServicesSystem::ads().createBannerView()) {}

void GameManager::HideBanner() {} // the scenes hide their banner through the ad presenter

void GameManager::GameAnalyticeEventStart(const std::string& eventString) {
    rd::ServicesSystem::analytics().progressionEvent(rd::AnalyticsService::Status::Start, eventString);
}

void GameManager::GameAnalyticeEventEnd(const std::string&) {} // the game sends only Start events

} // namespace Vexlo_Plugin
