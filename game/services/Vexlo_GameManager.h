#pragma once

#include "platform/services/AdMediation.h"

#include <memory>
#include <string>

namespace Vexlo_Plugin {

// The one entry point through which scenes reach the outside services: interstitials (passed
// on to the scene's ad presenter), a banner, analytics progression events and the two store
// pages. Made on first use; it lives for the rest of the run and through every scene change.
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

    // The facade's own banner view, apart from the presenter's.
    rd::BannerViewId bannerView{};

private:
    GameManager();
    // The view is made on the ad service that runs now. Should that service end while the
    // facade lives on (one game run after another in the same process), the next banner call
    // makes a new view on the service that runs then.
    rd::BannerViewId bannerViewOfRunningService();

    std::weak_ptr<void> viewService_; // expires with the ad service that made bannerView
    static std::unique_ptr<GameManager> _instance;
};

} // namespace Vexlo_Plugin
