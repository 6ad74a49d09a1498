#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdMediation.h"

#include <string>

// The ad presenter of a scene: it keeps an interstitial and a rewarded video loading ahead of
// use, shows interstitials by the game's small numbers (0 main menu, 1 selection scene, 2 on
// pause, 3 on success, 4 on failure), and shows and hides the game's banner. Everything but the
// start skips its work while the ad service does not exist.
class AdsManager : public rd::Component {
public:
    static rd::Ref<AdsManager> Instance;

    rd::BannerViewId bannerView{};
    rd::Ref<rd::GameObject> calling_obj;

    AdsManager();

    void ShowInterstitial(int ID);
    void ShowBanner();
    void ShowBannerGamePlay();
    void HideBanner();
    void ShowRewardVideo(rd::Ref<rd::GameObject> obj);
    void onInterstitialAdShown(std::string placement);
    void onInterstitialAdFailedToShow(std::string placement);

    void start() override;
    void onDestroy() override;

private:
    rd::SubscriptionId shownSubscription_ = 0;
    rd::SubscriptionId failedSubscription_ = 0;
};
