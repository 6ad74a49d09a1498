#pragma once

#include "platform/services/ServiceEvent.h"
#include "platform/services/ServiceEventQueue.h"
#include "platform/services/ServiceSettings.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

// A banner view object of the ad service; views are numbered from 1 as they are created.
enum class BannerViewId : int {};

// The ad mediation service, as a local stand-in that behaves like the real one without reaching
// the network, so that every ad path of the game plays and can be tested.
//
// - initialise() starts the service; after the initialise delay it exists() and announces
//   initialisationSucceeded. A repeated initialise() updates the consent and test-mode flags and
//   announces success again.
// - One interstitial and one rewarded video can be on hand at a time. A load request starts a
//   load that completes after its delay; a request while one is loading or on hand changes
//   nothing. Requests made before the service exists start their delay when it does.
// - A loaded ad can be shown at any known placement (see AdPlacement) while no other ad is on the
//   screen; showing uses it up. Any other show fails to show, with one log line saying why.
// - An ad on the screen counts down its duration. A rewarded video then announces completed,
//   once. Without a presenter attached (headless) the ad then closes by itself; with one it
//   stays until the presenter's close button calls closeShowingAd(). A rewarded video closed
//   before its countdown ends gives no reward.
// - Banners are shown and hidden per view at a placement; several views may be up at once.
//
// Time moves only in update(realSeconds), and every event is delivered from there on the main
// thread, never from inside the call that caused it.
class AdMediation {
public:
    enum class Store { GooglePlay, AppleAppStore };
    enum class AdKind { Interstitial, RewardedVideo };

    // The full-screen ad on the screen, for a presenter to draw.
    struct ShowingAd {
        AdKind kind;
        std::string placement;
        double secondsLeft; // of its countdown; 0 once it may be closed
    };

    struct ShownBanner {
        BannerViewId view;
        std::string placement;
        bool operator==(const ShownBanner&) const = default;
    };

    explicit AdMediation(AdTimings timings);
    // Pending deliveries refer to this object, so it stays where it was made.
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // The signature is the ad-service account: empty, or 32 lowercase hexadecimal digits; any
    // other text is refused as the real service would refuse it, and the service stays absent.
    void initialise(std::string_view accountSignature, bool testMode, bool userConsent, Store store);
    bool exists() const { return initialised_; }
    bool testMode() const { return testMode_; }
    bool userConsent() const { return userConsent_; }

    // The player's own answer to the consent question, kept by the service under a key of its
    // own in the game's store so that the next launch starts the service with it. Consent counts
    // as not given until the player has said yes.
    static constexpr std::string_view kUserConsentKey = "rd.ads.userConsent";
    static bool storedUserConsent();
    // Stores the answer, and a service that is initialised or initialising uses it at once.
    void setUserConsent(bool given);

    bool isInterstitialAvailable(std::string_view placement) const;
    void showInterstitial(std::string_view placement);
    void requestInterstitialLoad();

    bool isRewardedVideoAvailable(std::string_view placement) const;
    void showRewardedVideo(std::string_view placement);
    void requestRewardedVideoLoad();

    BannerViewId createBannerView();
    void showBanner(BannerViewId view, std::string_view placement);
    void hideBanner(BannerViewId view);
    std::vector<ShownBanner> shownBanners() const; // in the order of the views

    // A presenter that draws the ads and offers a close button attaches itself; from then on a
    // full-screen ad stays until closeShowingAd().
    void attachPresenter() { presenterAttached_ = true; }
    void detachPresenter() { presenterAttached_ = false; }
    const std::optional<ShowingAd>& showingAd() const { return showing_; }
    // The presenter's close button. Nothing happens when no ad is on the screen.
    void closeShowingAd();

    void update(double realSeconds);

    ServiceEvent<> initialisationSucceeded;
    ServiceEvent<> interstitialLoaded;
    ServiceEvent<std::string> interstitialShown;        // the placement
    ServiceEvent<std::string> interstitialFailedToShow; // the placement asked for
    ServiceEvent<std::string> interstitialClosed;
    ServiceEvent<> rewardedVideoLoaded;
    ServiceEvent<std::string> rewardedVideoShown;
    ServiceEvent<std::string> rewardedVideoFailedToShow;
    ServiceEvent<> rewardedVideoCompleted; // the moment to grant the reward, and the only one
    ServiceEvent<std::string> rewardedVideoClosed;

private:
    // One kind of full-screen ad's stock: at most one load in flight or one ad on hand.
    struct AdStock {
        enum class State { Empty, AwaitingService, Loading, OnHand };
        State state = State::Empty;
        double secondsLeft = 0;
        double loadSeconds = 0;
        ServiceEvent<>* loaded = nullptr;
    };

    AdStock& stockOf(AdKind kind);
    const AdStock& stockOf(AdKind kind) const;
    static std::string_view kindName(AdKind kind);

    bool isAvailable(AdKind kind, std::string_view placement) const;
    void show(AdKind kind, std::string_view placement);
    std::optional<std::string> showRefusal(AdKind kind, std::string_view placement) const;
    void requestLoad(AdKind kind);
    void startLoad(AdStock& stock);
    void advanceLoad(AdStock& stock, double seconds);
    void advanceInitialisation(double seconds);
    void advanceShowingAd(double seconds);
    void finishCountdown();
    void close();
    void postWithPlacement(ServiceEvent<std::string>& event, std::string placement);

    AdTimings timings_;
    ServiceEventQueue queue_;
    std::optional<double> initialiseSecondsLeft_;
    bool initialised_ = false;
    bool testMode_ = false;
    bool userConsent_ = false;
    bool presenterAttached_ = false;
    AdStock interstitials_;
    AdStock rewardedVideos_;
    std::optional<ShowingAd> showing_;
    bool rewardAnnounced_ = false;
    std::map<BannerViewId, std::optional<std::string>> banners_;
    int bannerViewsCreated_ = 0;
};

} // namespace rd
