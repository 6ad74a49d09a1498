/*
 * Drives the ad presenter against the headless ad service and checks what it loads, shows and
 * reports. The order of start-up decides the stock: a presenter that starts after the service
 * loads an interstitial and a rewarded video by itself, while one that starts before it has
 * nothing until a show call asks for a load. Tests pick one order or the other for that reason,
 * then let simulated time pass with runFor and read the outcome from the service.
 */
#include "game/services/AdsManager.h"

#include "AdServiceFixture.h"
#include "platform/services/AdPlacement.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

class AdsManagerTest : public AdServiceFixture {
protected:
    void SetUp() override {
        AdServiceFixture::SetUp();
        load("Empty");
    }
};

// A scene started on its own, before the start-up scenes have brought the service up.
TEST_F(AdsManagerTest, APresenterWithoutTheServiceStartsAndDoesNothing) {
    AdsManager& presenter = addPresenter();
    frames(1);
    EXPECT_EQ(AdsManager::Instance.get(), &presenter);
    // Each public call is made with no service present; none may fail or leave an "ads:" line in
    // the log.
    presenter.ShowInterstitial(2);
    presenter.ShowBanner();
    presenter.ShowBannerGamePlay();
    presenter.HideBanner();
    presenter.ShowRewardVideo(nullptr);
    presenter.onInterstitialAdShown(std::string(rd::AdPlacement::OnPause));
    EXPECT_EQ(rd::Log::countContaining("ads:"), 0u) << "nothing reached the service";
    startService();
    // The rewarded video takes 3 s to load and the interstitial 2 s, so waiting for the longer one
    // would reveal a late request of either kind.
    runFor(timings().rewardedVideoLoadSeconds);
    EXPECT_FALSE(ads().isInterstitialAvailable(rd::AdPlacement::MainMenu)) << "no load was asked for";
    EXPECT_FALSE(ads().isRewardedVideoAvailable(rd::AdPlacement::MainMenu));
    EXPECT_TRUE(ads().shownBanners().empty());
}

TEST_F(AdsManagerTest, AtItsStartThePresenterLoadsAnInterstitialAndARewardedVideo) {
    startService();
    addPresenter();
    runFor(timings().rewardedVideoLoadSeconds);
    EXPECT_TRUE(ads().isInterstitialAvailable(rd::AdPlacement::OnPause));
    EXPECT_TRUE(ads().isRewardedVideoAvailable(rd::AdPlacement::MainMenu));
}

TEST_F(AdsManagerTest, TheLastPresenterToStartIsTheOneInstance) {
    addPresenter("First");
    frames(1);
    AdsManager& second = addPresenter("Second");
    frames(1);
    EXPECT_EQ(AdsManager::Instance.get(), &second);
    // The first presenter is still in the scene, yet Instance becomes empty: it follows the last
    // one to start and does not fall back to an earlier one.
    rd::GameObject::destroy(&second.gameObject());
    frames(1);
    EXPECT_FALSE(AdsManager::Instance) << "a gone presenter is not reached";
}

struct InterstitialCase {
    const char* name;
    int number;
    std::optional<std::string> placement; // none: nothing shown and nothing asked for
};

// GoogleTest finds this by its name and argument types and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const InterstitialCase& c, std::ostream* os) {
    *os << c.name;
}

class InterstitialNumbers : public AdsManagerTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialNumbers, ShowOneReadyAtTheirPlacement) {
    const InterstitialCase& c = GetParam();
    startService();
    AdsManager& presenter = addPresenter();
    runFor(timings().interstitialLoadSeconds);
    // Availability is asked at MainMenu whatever the case, since one loaded interstitial can be
    // shown at any of the placements tested here.
    ASSERT_TRUE(ads().isInterstitialAvailable(rd::AdPlacement::MainMenu));
    presenter.ShowInterstitial(c.number);
    // Numbers 5 and -1 lie just outside the range 0 to 4. They must show nothing and must also
    // leave the loaded ad unused.
    if (!c.placement) {
        EXPECT_FALSE(ads().showingAd());
        EXPECT_TRUE(ads().isInterstitialAvailable(rd::AdPlacement::MainMenu)) << "still on hand";
        return;
    }
    ASSERT_TRUE(ads().showingAd());
    EXPECT_EQ(ads().showingAd()->kind, rd::AdMediation::AdKind::Interstitial);
    EXPECT_EQ(ads().showingAd()->placement, *c.placement);
}

// A presenter that started before the service took no loads of its own, so the stock is empty.
TEST_P(InterstitialNumbers, AskForALoadWhenNoneIsReady) {
    const InterstitialCase& c = GetParam();
    AdsManager& presenter = addPresenter();
    frames(1);
    startService();
    presenter.ShowInterstitial(c.number);
    runFor(timings().interstitialLoadSeconds);
    EXPECT_FALSE(ads().showingAd()) << "a load request shows nothing later by itself";
    // A valid number with an empty stock starts a load, so an ad is on hand after 2 s; an invalid
    // number asks for nothing, and the stock stays empty.
    EXPECT_EQ(ads().isInterstitialAvailable(rd::AdPlacement::MainMenu), c.placement.has_value());
}

// The last argument turns each case name into part of the test name, where GoogleTest accepts only
// letters, digits and underscores and requires the names to be unique.
INSTANTIATE_TEST_SUITE_P(AdsManager, InterstitialNumbers,
                         ::testing::Values(InterstitialCase{"MainMenu", 0, "MainMenu"},
                                           InterstitialCase{"SelectionScene", 1, "SelectionScene"},
                                           InterstitialCase{"OnPause", 2, "OnPause"},
                                           InterstitialCase{"OnSuccess", 3, "OnSuccess"},
                                           InterstitialCase{"OnFailure", 4, "OnFailure"},
                                           InterstitialCase{"FiveIsNoNumber", 5, std::nullopt},
                                           InterstitialCase{"MinusOneIsNoNumber", -1, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, AfterAnInterstitialHasShownTheNextOneLoads) {
    startService();
    AdsManager& presenter = addPresenter();
    runFor(timings().interstitialLoadSeconds);
    presenter.ShowInterstitial(3);
    ASSERT_TRUE(ads().showingAd());
    // Time for the shown ad to close (5 s) and for one further load (2 s), so the next
    // interstitial is ready without another call to the presenter.
    runFor(timings().interstitialSeconds + timings().interstitialLoadSeconds);
    EXPECT_FALSE(ads().showingAd());
    EXPECT_TRUE(ads().isInterstitialAvailable(rd::AdPlacement::OnSuccess));
}

TEST_F(AdsManagerTest, AFailedShowingAlsoAsksForTheNextLoad) {
    AdsManager& presenter = addPresenter();
    frames(1);
    startService();
    // The failure callback is called directly. As this presenter started before the service, the
    // stock was empty, and an ad found later can only come from this call.
    presenter.onInterstitialAdFailedToShow(std::string(rd::AdPlacement::OnPause));
    runFor(timings().interstitialLoadSeconds);
    EXPECT_TRUE(ads().isInterstitialAvailable(rd::AdPlacement::OnPause));
}

TEST_F(AdsManagerTest, BothBannerPlacementsShowTheOneViewAndHideTakesItDown) {
    startService();
    AdsManager& presenter = addPresenter();
    frames(1);
    using Shown = std::vector<rd::AdMediation::ShownBanner>;
    presenter.ShowBanner();
    // Both calls use the same bannerView and differ in the placement alone, so the service lists
    // one banner each time.
    EXPECT_EQ(ads().shownBanners(), (Shown{{presenter.bannerView, "MainMenu"}}));
    presenter.HideBanner();
    EXPECT_TRUE(ads().shownBanners().empty());
    presenter.ShowBannerGamePlay();
    EXPECT_EQ(ads().shownBanners(), (Shown{{presenter.bannerView, "SelectionScene"}}));
}

TEST_F(AdsManagerTest, ARewardedVideoShowsWhenReadyOrIsLoadedForLater) {
    AdsManager& presenter = addPresenter();
    frames(1);
    startService();
    auto& caller = rd::GameObject::create("Caller");
    // With nothing loaded, the first call remembers the caller and requests a load but shows
    // nothing. The same call 3 s later finds the video and shows it.
    presenter.ShowRewardVideo(&caller);
    EXPECT_EQ(presenter.calling_obj.get(), &caller);
    EXPECT_FALSE(ads().showingAd());
    runFor(timings().rewardedVideoLoadSeconds);
    presenter.ShowRewardVideo(&caller);
    ASSERT_TRUE(ads().showingAd());
    EXPECT_EQ(ads().showingAd()->kind, rd::AdMediation::AdKind::RewardedVideo);
    EXPECT_EQ(ads().showingAd()->placement, "MainMenu");
}
