#pragma once

#include "platform/services/AdMediation.h"

#include <memory>
#include <string>

namespace Vexlo_Plugin {

// The one entry point through which scenes reach the outside services: interstitials (passed
// on to the scene's ad presenter), a banner, analytics progression events and the two store
// pages. Made on first use; it lives for the rest of the run.
class GameManager {
public:
    static GameManager& Instance();

    void showInterstitial(int indexNo);
    void showBanner(int indexNo);
    void HideBanner();
    void GameAnalyticeEventStart(const std::string& eventString);
    void GameAnalyticeEventEnd(const std::string& eventString);
    void showMoreFunURL();
    void showRateUsURL();

    rd::BannerViewId bannerView{};

private:
    GameManager();
    static std::unique_ptr<GameManager> _instance;
};

} // namespace Vexlo_Plugin
