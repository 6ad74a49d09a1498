/*
 * Drives the ad service with simulated time and checks which events come out, in what order, and
 * what state stays behind. The fixture owns the service and a log subscribed to its events; a test
 * typically brings the service up, requests loads, steps time, then compares the log with an
 * expected list. Events are delivered from update rather than from inside the call that causes
 * them, so a test steps at least once, even by zero seconds, before it looks for an answer.
 * Without a presenter an ad ends by its own timer; once one is attached, the ad stays until
 * closeShowingAd.
 */
#include "platform/services/AdMediation.h"

#include "platform/core/Log.h"
#include "platform/services/AdPlacement.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace rd;

namespace {

// The five delays all differ, so a test that meets the wrong one fails. The two loads lie a second
// apart, which lets a test look at a moment when the interstitial is ready and the video is not.
constexpr AdTimings kTimings{.initialiseSeconds = 0.5,
                             .interstitialLoadSeconds = 2.0,
                             .rewardedVideoLoadSeconds = 3.0,
                             .interstitialSeconds = 5.0,
                             .rewardedVideoSeconds = 4.0};
// Has the form the service accepts: 32 hexadecimal digits in lower case. The same digits in upper
// case are refused in a test below.
const std::string kSignature = "0123456789abcdef0123456789abcdef";

// Writes down every event of the service as "event placement", in the order delivered.
class EventLog {
public:
    // The handlers capture this and are not unsubscribed here, so a log must stay at its address
    // and must not be moved or copied while its service can still deliver events.
    explicit EventLog(AdMediation& ads) {
        listen(ads.initialisationSucceeded, "initialised");
        listen(ads.interstitialLoaded, "interstitial loaded");
        listen(ads.interstitialShown, "interstitial shown");
        listen(ads.interstitialFailedToShow, "interstitial failed");
        listen(ads.interstitialClosed, "interstitial closed");
        listen(ads.rewardedVideoLoaded, "rewarded loaded");
        listen(ads.rewardedVideoShown, "rewarded shown");
        listen(ads.rewardedVideoFailedToShow, "rewarded failed");
        // Completion carries no placement, so this call picks the first listen overload and the
        // entry is the bare name, unlike the other showing events.
        listen(ads.rewardedVideoCompleted, "rewarded completed");
        listen(ads.rewardedVideoClosed, "rewarded closed");
    }

    // The events since the last call.
    std::vector<std::string> take() { return std::exchange(events_, {}); }

private:
    // The name is captured by copy because the parameter is gone by the time the event fires.
    void listen(ServiceEvent<>& event, std::string name) {
        event.subscribe([this, name] { events_.push_back(name); });
    }
    void listen(ServiceEvent<std::string>& event, std::string name) {
        event.subscribe(
            [this, name](const std::string& placement) { events_.push_back(name + " " + placement); });
    }

    std::vector<std::string> events_;
};

using Events = std::vector<std::string>;

// Shares one service and its log with each test body. Log is static and outlives a test, so its
// history is cleared first; otherwise the exact message counts would include earlier tests.
class AdMediationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clearHistory();
    }
    void TearDown() override { Log::setEcho(true); }

    // Frames of a tenth of a second, as a main loop would step them. Frame times add up with
    // rounding, so tests look a little before and a little after each moment, never at it.
    void run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: run(2.1) takes 21 frames even if
        // the product lands a hair below 21, where plain truncation would take 20.
        for (int frame = 0; frame < static_cast<int>(seconds * 10 + 0.5); ++frame)
            ads.update(0.1);
    }

    // Steps one frame past the 0.5 second delay, then drops the "initialised" entry so that a test
    // starts with an empty log. Tests about initialisation itself call the service directly
    // instead.
    void initialise() {
        ads.initialise(kSignature, true, true, AdMediation::Store::GooglePlay);
        run(kTimings.initialiseSeconds + 0.1);
        events.take();
    }

    // Must stay above the log: members are built in order, and the log subscribes to this object
    // in its constructor.
    AdMediation ads{kTimings};
    EventLog events{ads};
};

} // namespace

// Test mode and consent can be read straight after the call, while exists() turns true only after
// 0.5 seconds of updates: still false at 0.4, true at 0.6.
TEST_F(AdMediationTest, ExistsOnlyOnceInitialisationHasTakenItsDelay) {
    ads.initialise(kSignature, true, true, AdMediation::Store::GooglePlay);
    EXPECT_FALSE(ads.exists());
    EXPECT_TRUE(ads.testMode());
    EXPECT_TRUE(ads.userConsent());
    run(0.4);
    EXPECT_FALSE(ads.exists());
    EXPECT_EQ(events.take(), Events{});
    run(0.2);
    EXPECT_TRUE(ads.exists());
    EXPECT_EQ(events.take(), Events{"initialised"});
}

TEST_F(AdMediationTest, AMalformedAccountSignatureLeavesTheServiceAbsent) {
    // Wrong letter case, wrong length and wrong characters, in that order. Each attempt gets a
    // full second, twice the delay, so absence afterwards means refusal and not lateness.
    for (const std::string signature :
         {"0123456789ABCDEF0123456789ABCDEF", "0123", "not hexadecimal at all......."}) {
        ads.initialise(signature, false, true, AdMediation::Store::GooglePlay);
        run(1);
        EXPECT_FALSE(ads.exists()) << signature;
    }
    EXPECT_EQ(events.take(), Events{});
    EXPECT_EQ(Log::countContaining("initialisation refused"), 3u);
}

TEST_F(AdMediationTest, AnEmptySignatureInitialisesTheTestBench) {
    ads.initialise("", false, false, AdMediation::Store::GooglePlay);
    run(0.6);
    EXPECT_TRUE(ads.exists());
}

// The new consent value replaces the old one at once, before any update, while the second success
// event still waits for the updates.
TEST_F(AdMediationTest, ARepeatedInitialisationAnnouncesSuccessAgain) {
    initialise();
    ads.initialise(kSignature, false, false, AdMediation::Store::GooglePlay);
    EXPECT_FALSE(ads.userConsent());
    run(0.6);
    EXPECT_TRUE(ads.exists());
    EXPECT_EQ(events.take(), Events{"initialised"});
}

TEST_F(AdMediationTest, LoadsBecomeAvailableAfterTheirDelayAndNotBefore) {
    initialise();
    ads.requestInterstitialLoad();
    ads.requestRewardedVideoLoad();
    // Both loads start together, so the looks fall at 1.9, 2.1 and 3.1 seconds, around the delays
    // of 2.0 and 3.0.
    run(1.9);
    EXPECT_FALSE(ads.isInterstitialAvailable(AdPlacement::OnPause));
    run(0.2);
    EXPECT_TRUE(ads.isInterstitialAvailable(AdPlacement::OnPause));
    EXPECT_FALSE(ads.isRewardedVideoAvailable(AdPlacement::MainMenu));
    EXPECT_EQ(events.take(), Events{"interstitial loaded"});
    run(1.0);
    EXPECT_TRUE(ads.isRewardedVideoAvailable(AdPlacement::MainMenu));
    EXPECT_EQ(events.take(), Events{"rewarded loaded"});
}

TEST_F(AdMediationTest, ALoadIsAvailableAtEveryKnownPlacementAndNoOther) {
    initialise();
    ads.requestInterstitialLoad();
    run(2.1);
    for (const auto placement : AdPlacement::all)
        EXPECT_TRUE(ads.isInterstitialAvailable(placement)) << placement;
    EXPECT_FALSE(ads.isInterstitialAvailable("Shop"));
    // The failure event carries the placement as asked for, even though the service does not know
    // it.
    ads.showInterstitial("Shop");
    run(0.1);
    EXPECT_EQ(events.take(), (Events{"interstitial loaded", "interstitial failed Shop"}));
    EXPECT_TRUE(ads.isInterstitialAvailable(AdPlacement::OnPause)) << "a refused show uses nothing up";
}

TEST_F(AdMediationTest, RepeatedLoadRequestsDoNotRestartTheDelay) {
    initialise();
    ads.requestInterstitialLoad();
    run(1.5);
    ads.requestInterstitialLoad();
    // 1.5 + 0.6 puts the clock at 2.1 seconds from the first request, past the 2.0 delay. Had the
    // second request restarted it, only 0.6 would have passed and nothing would be loaded.
    run(0.6);
    EXPECT_TRUE(ads.isInterstitialAvailable(AdPlacement::OnSuccess));
    EXPECT_EQ(events.take(), Events{"interstitial loaded"});
}

TEST_F(AdMediationTest, LoadsRequestedBeforeInitialisationStartWhenTheServiceComesUp) {
    ads.requestInterstitialLoad();
    ads.initialise(kSignature, true, true, AdMediation::Store::GooglePlay);
    // Uses up exactly the initialisation delay in one step, so the load's own 2.0 seconds begin
    // here: not ready after 1.9, ready after 2.1.
    ads.update(0.5);
    ads.update(1.9);
    EXPECT_FALSE(ads.isInterstitialAvailable(AdPlacement::MainMenu));
    ads.update(0.2);
    EXPECT_TRUE(ads.isInterstitialAvailable(AdPlacement::MainMenu));
    EXPECT_EQ(events.take(), (Events{"initialised", "interstitial loaded"}));
}

TEST_F(AdMediationTest, OneLongStepCompletesInitialisationAndTheLoadsWaitingForIt) {
    ads.requestRewardedVideoLoad();
    ads.initialise(kSignature, true, true, AdMediation::Store::GooglePlay);
    // Time left over from initialisation goes on to the waiting load: 0.5 of the 3.5 seconds
    // brings the service up, and the remaining 3.0 are just the video's loading time.
    ads.update(0.5 + 3.0);
    EXPECT_EQ(events.take(), (Events{"initialised", "rewarded loaded"}));
}

TEST_F(AdMediationTest, ShowingWithoutALoadFailsToShow) {
    struct Case {
        const char* what;
        bool initialised;
        bool requestLoad;
        double secondsAfterRequest;
    };
    for (const Case c : {Case{"before initialisation", false, false, 0},
                         Case{"nothing requested", true, false, 0}, Case{"still loading", true, true, 1.0}}) {
        // A fresh service for each case, so that no load or initialisation carries over from the
        // one before.
        AdMediation fresh(kTimings);
        EventLog log(fresh);
        if (c.initialised) {
            fresh.initialise(kSignature, true, true, AdMediation::Store::GooglePlay);
            fresh.update(0.5);
        }
        if (c.requestLoad) fresh.requestInterstitialLoad();
        fresh.update(c.secondsAfterRequest);
        // Drops the "initialised" entry of the cases that have one.
        log.take();
        fresh.showInterstitial(AdPlacement::OnFailure);
        fresh.showRewardedVideo(AdPlacement::MainMenu);
        EXPECT_EQ(log.take(), Events{}) << c.what << ": not from inside the call";
        // A step of zero delivers the waiting failures without moving any timer, so the case
        // "still loading" stays at 1.0 of its 2.0 seconds.
        fresh.update(0);
        EXPECT_EQ(log.take(), (Events{"interstitial failed OnFailure", "rewarded failed MainMenu"}))
            << c.what;
        EXPECT_FALSE(fresh.showingAd()) << c.what;
    }
    // The log history spans the whole loop: one message for each of the three cases.
    EXPECT_EQ(Log::countContaining("cannot show the interstitial at placement \"OnFailure\""), 3u);
}

TEST_F(AdMediationTest, AHeadlessInterstitialClosesAfterItsDurationAndUsesUpTheLoad) {
    initialise();
    ads.requestInterstitialLoad();
    run(2.1);
    events.take();
    ads.showInterstitial(AdPlacement::OnSuccess);
    // The load is spent by the call itself, before any update.
    EXPECT_FALSE(ads.isInterstitialAvailable(AdPlacement::OnSuccess));
    ASSERT_TRUE(ads.showingAd());
    EXPECT_EQ(ads.showingAd()->kind, AdMediation::AdKind::Interstitial);
    EXPECT_EQ(ads.showingAd()->placement, AdPlacement::OnSuccess);
    run(4.9);
    EXPECT_EQ(events.take(), Events{"interstitial shown OnSuccess"});
    ASSERT_TRUE(ads.showingAd());
    // 49 frames of 0.1 leave 0.1 of the 5 seconds; the tolerance absorbs the rounding of that many
    // additions.
    EXPECT_NEAR(ads.showingAd()->secondsLeft, 0.1, 1e-6);
    run(0.2);
    EXPECT_EQ(events.take(), Events{"interstitial closed OnSuccess"});
    EXPECT_FALSE(ads.showingAd());
}

TEST_F(AdMediationTest, WithAPresenterAnInterstitialStaysUntilClosed) {
    initialise();
    ads.attachPresenter();
    ads.requestInterstitialLoad();
    run(2.1);
    ads.showInterstitial(AdPlacement::OnPause);
    // Far beyond the 5 second duration. The time left stops at 0 instead of going negative, and
    // the ad stays up.
    run(60);
    ASSERT_TRUE(ads.showingAd());
    EXPECT_EQ(ads.showingAd()->secondsLeft, 0);
    events.take();
    // The showing ends at once, but its closed event waits for the next update.
    ads.closeShowingAd();
    EXPECT_FALSE(ads.showingAd());
    ads.update(0);
    EXPECT_EQ(events.take(), Events{"interstitial closed OnPause"});
}

TEST_F(AdMediationTest, NoSecondAdShowsOverTheFirst) {
    initialise();
    ads.attachPresenter();
    ads.requestInterstitialLoad();
    ads.requestRewardedVideoLoad();
    run(3.1);
    events.take();
    ads.showInterstitial(AdPlacement::OnPause);
    // While one ad is up, a loaded ad of the other kind counts as unavailable; it becomes
    // available again once the first closes.
    EXPECT_FALSE(ads.isRewardedVideoAvailable(AdPlacement::MainMenu));
    ads.showRewardedVideo(AdPlacement::MainMenu);
    ads.closeShowingAd();
    EXPECT_TRUE(ads.isRewardedVideoAvailable(AdPlacement::MainMenu)) << "the refused video is still on hand";
    // One update delivers three answers in the order of the calls that caused them.
    ads.update(0);
    EXPECT_EQ(events.take(), (Events{"interstitial shown OnPause", "rewarded failed MainMenu",
                                     "interstitial closed OnPause"}));
}

TEST_F(AdMediationTest, ARewardedVideoCountsDownAndCompletesOnce) {
    initialise();
    ads.attachPresenter();
    ads.requestRewardedVideoLoad();
    run(3.1);
    events.take();
    ads.showRewardedVideo(AdPlacement::MainMenu);
    run(2);
    ASSERT_TRUE(ads.showingAd());
    EXPECT_NEAR(ads.showingAd()->secondsLeft, 2.0, 1e-6);
    EXPECT_EQ(events.take(), Events{"rewarded shown MainMenu"});
    run(2.1);
    EXPECT_EQ(events.take(), Events{"rewarded completed"});
    // The presenter keeps the finished video on screen for ten more seconds; completion must not
    // be announced a second time.
    run(10);
    ads.closeShowingAd();
    run(1);
    EXPECT_EQ(events.take(), Events{"rewarded closed MainMenu"});
}

TEST_F(AdMediationTest, AHeadlessRewardedVideoCompletesThenCloses) {
    initialise();
    ads.requestRewardedVideoLoad();
    run(3.1);
    ads.showRewardedVideo(AdPlacement::MainMenu);
    // Empties the log of the load event only. The shown event is still waiting for an update,
    // which is why it appears in the list below.
    events.take();
    // A single step over the whole 4 second video must still give completion before closing, or a
    // listener would see the ad close unrewarded.
    ads.update(100);
    EXPECT_EQ(events.take(),
              (Events{"rewarded shown MainMenu", "rewarded completed", "rewarded closed MainMenu"}));
}

TEST_F(AdMediationTest, ARewardedVideoClosedEarlyGivesNoReward) {
    initialise();
    ads.attachPresenter();
    ads.requestRewardedVideoLoad();
    run(3.1);
    ads.showRewardedVideo(AdPlacement::MainMenu);
    run(1);
    events.take();
    // Closed after 1 of 4 seconds. The ten seconds that follow prove that the countdown does not
    // go on behind the closed ad.
    ads.closeShowingAd();
    run(10);
    EXPECT_EQ(events.take(), Events{"rewarded closed MainMenu"});
}

TEST_F(AdMediationTest, AHandlerThatCallsBackHearsTheAnswerOnTheNextUpdate) {
    initialise();
    int failures = 0;
    // As the game's presenter does: a failed showing asks for the next load, and here a retry.
    ads.interstitialFailedToShow.subscribe([&](const std::string& placement) {
        ++failures;
        ads.requestInterstitialLoad();
        ads.showInterstitial(placement);
    });
    ads.showInterstitial(AdPlacement::OnPause);
    ads.update(0);
    EXPECT_EQ(failures, 1);
    ads.update(0);
    EXPECT_EQ(failures, 2);
}

TEST_F(AdMediationTest, ATimeStepThatIsNotForwardMovesNothing) {
    ads.initialise(kSignature, true, true, AdMediation::Store::GooglePlay);
    // Were the negative step counted, the 0.5 below would not reach the delay; a NaN added to a
    // timer would make every later comparison false.
    ads.update(-5);
    ads.update(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(ads.exists());
    ads.update(0.5);
    EXPECT_TRUE(ads.exists());
}

TEST_F(AdMediationTest, BannerViewsAreShownAndHiddenAtTheirPlacements) {
    const BannerViewId menu = ads.createBannerView();
    const BannerViewId level = ads.createBannerView();
    // Views can be created before initialisation, but showing one then puts nothing on screen.
    ads.showBanner(menu, AdPlacement::MainMenu);
    EXPECT_EQ(ads.shownBanners(), std::vector<AdMediation::ShownBanner>{}) << "not before initialisation";
    initialise();
    ads.showBanner(menu, AdPlacement::MainMenu);
    ads.showBanner(level, AdPlacement::SelectionScene);
    EXPECT_EQ(ads.shownBanners(),
              (std::vector<AdMediation::ShownBanner>{{menu, "MainMenu"}, {level, "SelectionScene"}}));
    ads.hideBanner(menu);
    // Showing a view that is already up moves it to the new placement; it does not get a second
    // entry.
    ads.showBanner(level, AdPlacement::MainMenu);
    EXPECT_EQ(ads.shownBanners(), (std::vector<AdMediation::ShownBanner>{{level, "MainMenu"}}));
}

TEST_F(AdMediationTest, BadBannerRequestsAreRefusedWithAReason) {
    initialise();
    const BannerViewId view = ads.createBannerView();
    ads.showBanner(view, "Shop");
    ads.showBanner(static_cast<BannerViewId>(99), AdPlacement::MainMenu);
    ads.hideBanner(static_cast<BannerViewId>(99));
    EXPECT_EQ(ads.shownBanners(), std::vector<AdMediation::ShownBanner>{});
    EXPECT_EQ(
        Log::countContaining("banner view 1 at placement \"Shop\": the ad service has no such placement"),
        1u);
    // Showing and hiding an unknown view are both reported, hence two messages.
    EXPECT_EQ(Log::countContaining("banner view 99"), 2u);
}
