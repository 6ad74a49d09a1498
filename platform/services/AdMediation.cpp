/*
 * Simulates an ad service with countdowns: one for start-up, one for each kind of ad being loaded,
 * and one for the full-screen ad showing. Calls change state at once but only post their events;
 * update() moves the countdowns and then delivers what is queued. Interstitials and rewarded
 * videos share one path from load request to close, with an AdKind picking the stock, the duration
 * and the events. Banner views are kept apart in a map and post no events.
 */
#include "platform/services/AdMediation.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/AdPlacement.h"

#include <algorithm>
#include <utility>

namespace rd {
namespace {

// An empty signature passes; otherwise the length and each character must fit, so 32 characters
// with one capital 'A' among them are refused.
bool isAccountSignature(std::string_view signature) {
    if (signature.empty()) return true;
    return signature.size() == 32 && std::all_of(signature.begin(), signature.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string_view storeName(AdMediation::Store store) {
    return store == AdMediation::Store::GooglePlay ? "Google Play" : "App Store";
}

} // namespace

// Each stock points at an event that is a member of this same object, which lets one advanceLoad()
// serve both kinds; a copied object would announce its loads through the old one.
AdMediation::AdMediation(AdTimings timings) : timings_(timings) {
    interstitials_.loadSeconds = timings_.interstitialLoadSeconds;
    interstitials_.loaded = &interstitialLoaded;
    rewardedVideos_.loadSeconds = timings_.rewardedVideoLoadSeconds;
    rewardedVideos_.loaded = &rewardedVideoLoaded;
}

void AdMediation::initialise(std::string_view accountSignature, bool testMode, bool userConsent,
                             Store store) {
    // The check comes before any assignment, so a refused call leaves the flags and a countdown
    // already under way as they were.
    if (!isAccountSignature(accountSignature)) {
        Log::error(rd::format("ads: initialisation refused: the account signature \"{}\" is not 32 lowercase "
                              "hexadecimal digits",
                              accountSignature));
        return;
    }
    testMode_ = testMode;
    userConsent_ = userConsent;
    // Restarting the countdown does not clear initialised_, so a service that is already up stays
    // usable until the repeated call announces success.
    initialiseSecondsLeft_ = timings_.initialiseSeconds;
    Log::info(rd::format("ads: initialising for {}{}, user consent {}", storeName(store),
                         testMode ? " in test mode" : "", userConsent ? "given" : "refused"));
}

bool AdMediation::storedUserConsent() {
    return PreferenceStore::current().getInt(kUserConsentKey) == 1;
}

void AdMediation::setUserConsent(bool given) {
    // Stored before the comparison, because an answer equal to the current flag, such as a first
    // refusal while it is still false, must reach the store too.
    PreferenceStore::current().setInt(kUserConsentKey, given ? 1 : 0);
    if (userConsent_ == given) return;
    userConsent_ = given;
    Log::info(rd::format("ads: user consent {}", given ? "given" : "refused"));
}

bool AdMediation::isInterstitialAvailable(std::string_view placement) const {
    return isAvailable(AdKind::Interstitial, placement);
}
void AdMediation::showInterstitial(std::string_view placement) {
    show(AdKind::Interstitial, placement);
}
void AdMediation::requestInterstitialLoad() {
    requestLoad(AdKind::Interstitial);
}

bool AdMediation::isRewardedVideoAvailable(std::string_view placement) const {
    return isAvailable(AdKind::RewardedVideo, placement);
}
void AdMediation::showRewardedVideo(std::string_view placement) {
    show(AdKind::RewardedVideo, placement);
}
void AdMediation::requestRewardedVideoLoad() {
    requestLoad(AdKind::RewardedVideo);
}

BannerViewId AdMediation::createBannerView() {
    const auto view = static_cast<BannerViewId>(++bannerViewsCreated_);
    // The empty entry marks a view that exists but is hidden; an id without an entry is refused.
    banners_[view] = std::nullopt;
    return view;
}

void AdMediation::showBanner(BannerViewId view, std::string_view placement) {
    const auto found = banners_.find(view);
    std::optional<std::string> refusal;
    if (found == banners_.end())
        refusal = "the ad service created no such banner view";
    else if (!initialised_)
        refusal = "the ad service is not initialised";
    else if (!AdPlacement::isKnown(placement))
        refusal = "the ad service has no such placement";
    // A refusal is only logged, and the view keeps whatever placement it had.
    if (refusal) {
        Log::error(rd::format("ads: cannot show banner view {} at placement \"{}\": {}",
                              static_cast<int>(view), placement, *refusal));
        return;
    }
    found->second = std::string(placement);
}

void AdMediation::hideBanner(BannerViewId view) {
    const auto found = banners_.find(view);
    if (found == banners_.end()) {
        Log::error(rd::format("ads: cannot hide banner view {}: the ad service created no such banner view",
                              static_cast<int>(view)));
        return;
    }
    found->second.reset();
}

std::vector<AdMediation::ShownBanner> AdMediation::shownBanners() const {
    std::vector<ShownBanner> shown;
    for (const auto& [view, placement] : banners_)
        if (placement) shown.push_back({view, *placement});
    return shown;
}

void AdMediation::closeShowingAd() {
    if (showing_) close();
}

void AdMediation::update(double realSeconds) {
    // A clock that stood still or went back moves nothing.
    const double seconds = realSeconds > 0 ? realSeconds : 0;
    // Initialisation goes last because it starts the waiting loads itself and gives them their
    // share of the step; advanced before the loads, it would have them charged for the same time
    // twice.
    advanceShowingAd(seconds);
    advanceLoad(interstitials_, seconds);
    advanceLoad(rewardedVideos_, seconds);
    advanceInitialisation(seconds);
    queue_.deliverPending();
}

AdMediation::AdStock& AdMediation::stockOf(AdKind kind) {
    return kind == AdKind::Interstitial ? interstitials_ : rewardedVideos_;
}

const AdMediation::AdStock& AdMediation::stockOf(AdKind kind) const {
    return kind == AdKind::Interstitial ? interstitials_ : rewardedVideos_;
}

std::string_view AdMediation::kindName(AdKind kind) {
    return kind == AdKind::Interstitial ? "interstitial" : "rewarded video";
}

bool AdMediation::isAvailable(AdKind kind, std::string_view placement) const {
    return !showRefusal(kind, placement);
}

// Answers both the availability query and show(), so the two cannot disagree; nullopt means the ad
// may be shown. The first obstacle found is the one reported, so the stock is not looked at while
// an ad is on the screen.
std::optional<std::string> AdMediation::showRefusal(AdKind kind, std::string_view placement) const {
    if (!initialised_) return "the ad service is not initialised";
    if (!AdPlacement::isKnown(placement)) return "the ad service has no such placement";
    if (showing_) return rd::format("a {} is on the screen", kindName(showing_->kind));
    switch (stockOf(kind).state) {
    case AdStock::State::OnHand:
        return std::nullopt;
    case AdStock::State::Loading:
        return "it is still loading";
    case AdStock::State::Empty:
    case AdStock::State::AwaitingService:
        break;
    }
    return "none was loaded";
}

void AdMediation::show(AdKind kind, std::string_view placement) {
    auto& shown = kind == AdKind::Interstitial ? interstitialShown : rewardedVideoShown;
    auto& failed = kind == AdKind::Interstitial ? interstitialFailedToShow : rewardedVideoFailedToShow;
    if (const auto refusal = showRefusal(kind, placement)) {
        Log::error(rd::format("ads: cannot show the {} at placement \"{}\": {}", kindName(kind), placement,
                              *refusal));
        postWithPlacement(failed, std::string(placement));
        return;
    }
    // The stock empties as the ad goes up, so the next one can be requested and loaded while this
    // one is still showing.
    stockOf(kind).state = AdStock::State::Empty;
    const double duration =
        kind == AdKind::Interstitial ? timings_.interstitialSeconds : timings_.rewardedVideoSeconds;
    showing_ = ShowingAd{kind, std::string(placement), duration};
    // Left true from an earlier video, the flag would suppress this one's completed event.
    rewardAnnounced_ = false;
    Log::info(rd::format("ads: {} showing at placement \"{}\"", kindName(kind), placement));
    postWithPlacement(shown, std::string(placement));
}

void AdMediation::requestLoad(AdKind kind) {
    AdStock& stock = stockOf(kind);
    if (stock.state != AdStock::State::Empty) return;
    if (initialised_)
        startLoad(stock);
    else
        stock.state = AdStock::State::AwaitingService;
}

void AdMediation::startLoad(AdStock& stock) {
    stock.state = AdStock::State::Loading;
    stock.secondsLeft = stock.loadSeconds;
}

void AdMediation::advanceLoad(AdStock& stock, double seconds) {
    if (stock.state != AdStock::State::Loading) return;
    stock.secondsLeft -= seconds;
    if (stock.secondsLeft > 0) return;
    stock.state = AdStock::State::OnHand;
    ServiceEvent<>* loaded = stock.loaded;
    queue_.post([loaded] { loaded->deliver(); });
}

void AdMediation::advanceInitialisation(double seconds) {
    if (!initialiseSecondsLeft_) return;
    *initialiseSecondsLeft_ -= seconds;
    if (*initialiseSecondsLeft_ > 0) return;
    // Loads that waited for the service get the part of this step after it came up.
    const double afterInitialisation = -*initialiseSecondsLeft_;
    // An empty optional means no start-up is under way; without the reset, success would be
    // announced again on the next update.
    initialiseSecondsLeft_.reset();
    initialised_ = true;
    Log::info("ads: initialised");
    queue_.post([this] { initialisationSucceeded.deliver(); });
    for (AdStock* stock : {&interstitials_, &rewardedVideos_}) {
        if (stock->state != AdStock::State::AwaitingService) continue;
        startLoad(*stock);
        // With 1 s of start-up left and a step of 1.5 s, 0.5 s remains: a waiting load of 2 s then
        // has 1.5 s to go, and one of 0.5 s or less is on hand in this same update.
        advanceLoad(*stock, afterInitialisation);
    }
}

void AdMediation::advanceShowingAd(double seconds) {
    if (!showing_) return;
    // Clamped so that a finished countdown reads exactly 0. With a presenter attached the ad comes
    // through here again on later updates, and rewardAnnounced_ keeps the reward single.
    showing_->secondsLeft = std::max(0.0, showing_->secondsLeft - seconds);
    if (showing_->secondsLeft > 0) return;
    finishCountdown();
    if (!presenterAttached_) close();
}

void AdMediation::finishCountdown() {
    if (showing_->kind != AdKind::RewardedVideo || rewardAnnounced_) return;
    rewardAnnounced_ = true;
    Log::info(rd::format("ads: rewarded video completed at placement \"{}\"", showing_->placement));
    queue_.post([this] { rewardedVideoCompleted.deliver(); });
}

void AdMediation::close() {
    // Covers an ad closed at 0 before an update has seen it, as with a duration of 0; completed is
    // then posted ahead of closed.
    if (showing_->secondsLeft <= 0) finishCountdown();
    const AdKind kind = showing_->kind;
    auto& closed = kind == AdKind::Interstitial ? interstitialClosed : rewardedVideoClosed;
    Log::info(rd::format("ads: {} closed at placement \"{}\"", kindName(kind), showing_->placement));
    // Moves the placement out, so it must follow the log line that reads it.
    postWithPlacement(closed, std::move(showing_->placement));
    showing_.reset();
}

// The queued call owns its placement, since the text it came from may be gone by delivery; the
// event is held by reference and must outlive the call.
void AdMediation::postWithPlacement(ServiceEvent<std::string>& event, std::string placement) {
    queue_.post([&event, placement = std::move(placement)] { event.deliver(placement); });
}

} // namespace rd
