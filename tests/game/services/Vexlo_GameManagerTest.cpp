/*
 * Checks the facade that game code uses for ads, analytics and store pages. Interstitials are
 * passed on to the current AdsManager presenter, banners go to the ad service through the facade's
 * own view, and events and page addresses go to the analytics and device services. The facade
 * lives across scene loads, while the presenter belongs to a scene and may be gone. Set-up
 * replaces the address launcher, so opened pages are collected in a list.
 */
#include "game/services/Vexlo_GameManager.h"

#include "AdServiceFixture.h"
#include "platform/services/AdPlacement.h"

#include <string>
#include <vector>

class Vexlo_GameManagerTest : public AdServiceFixture {
protected:
    void SetUp() override {
        AdServiceFixture::SetUp();
        load("Empty");
        rd::ServicesSystem::device().setUrlLauncher([this](const std::string& address) {
            opened.push_back(address);
            // Returning true reports the address as opened, although it was just recorded.
            return true;
        });
    }

    static Vexlo_Plugin::GameManager& facade() { return Vexlo_Plugin::GameManager::Instance(); }

    std::vector<std::string> opened;
};

TEST_F(Vexlo_GameManagerTest, ThereIsOneFacadeForTheWholeRun) {
    Vexlo_Plugin::GameManager* first = &facade();
    // A scene load replaces the scene's objects; the same address afterwards shows that the facade
    // is not one of them.
    load("MainMenu");
    EXPECT_EQ(&facade(), first);
}

TEST_F(Vexlo_GameManagerTest, InterstitialsGoToThePresenterOfTheRunningScene) {
    startService();
    addPresenter();
    runFor(timings().interstitialLoadSeconds);
    facade().showInterstitial(2);
    ASSERT_TRUE(ads().showingAd());
    EXPECT_EQ(ads().showingAd()->placement, "OnPause");
}

TEST_F(Vexlo_GameManagerTest, WithoutAPresenterAnInterstitialIsQuietlyDropped) {
    startService();
    auto& presenter = addPresenter();
    // An interstitial is on hand before the presenter goes, so nothing being shown is due to the
    // missing presenter and not to an empty stock.
    runFor(timings().interstitialLoadSeconds);
    rd::GameObject::destroy(&presenter.gameObject());
    frames(1);
    // Counted after the removal, so that lines logged by the earlier steps do not affect the
    // comparison.
    const auto linesBefore = rd::Log::lines().size();
    facade().showInterstitial(0);
    EXPECT_FALSE(ads().showingAd());
    EXPECT_EQ(rd::Log::lines().size(), linesBefore);
}

TEST_F(Vexlo_GameManagerTest, TheBannerShowsAtTheSelectionScenePlacementWhateverTheNumber) {
    startService();
    // 0 and 3 are valid interstitial numbers and -7 is not, yet all three give the same banner.
    // Repeated calls also leave a single entry in the list.
    for (int number : {0, 3, -7}) {
        facade().showBanner(number);
        EXPECT_EQ(ads().shownBanners(),
                  (std::vector<rd::AdMediation::ShownBanner>{{facade().bannerView, "SelectionScene"}}))
            << number;
    }
    EXPECT_EQ(rd::Log::countContaining("inside Condition Show Banner"), 0u) << "the log stays quiet";
    EXPECT_EQ(rd::Log::countContaining("cannot show banner"), 0u);
}

TEST_F(Vexlo_GameManagerTest, HidingTheBannerAndEndEventsChangeNothing) {
    startService();
    facade().showBanner(1);
    // A copy taken before the calls. HideBanner on the facade leaves the banner up, unlike the
    // presenter's method of the same name.
    const auto banners = ads().shownBanners();
    facade().HideBanner();
    facade().GameAnalyticeEventEnd("Main Menu");
    EXPECT_EQ(ads().shownBanners(), banners);
    EXPECT_EQ(rd::ServicesSystem::analytics().count("Main Menu"), 0u);
}

TEST_F(Vexlo_GameManagerTest, StartEventsReachTheAnalyticsUnderTheirName) {
    // The name is passed on unchanged and serves as the key for counting, so two different events
    // count once each.
    facade().GameAnalyticeEventStart("Mode 1 Level 3 Start");
    facade().GameAnalyticeEventStart("Main Menu");
    EXPECT_EQ(rd::ServicesSystem::analytics().count("Mode 1 Level 3 Start"), 1u);
    EXPECT_EQ(rd::ServicesSystem::analytics().count("Main Menu"), 1u);
}

TEST_F(Vexlo_GameManagerTest, RateUsOpensTheProductPageOfThisVeryApplication) {
    facade().showRateUsURL();
    ASSERT_EQ(opened.size(), 1u);
    const std::string& package = rd::ServicesSystem::device().packageIdentifier();
    EXPECT_TRUE(opened[0].starts_with(rd::ServicesSystem::settings().productPagePrefix)) << opened[0];
    // The address must end with the running package's identifier, with nothing after it, while its
    // beginning comes from the settings.
    EXPECT_TRUE(opened[0].ends_with("id=" + package)) << opened[0];
}

TEST_F(Vexlo_GameManagerTest, MoreGamesOpensThePublishersPage) {
    facade().showMoreFunURL();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], rd::ServicesSystem::settings().developerPage);
    // The comparison above would pass for any configured address, so these checks also pin its
    // form: a developer page with language and country given.
    EXPECT_NE(opened[0].find("/store/apps/developer?id="), std::string::npos);
    EXPECT_NE(opened[0].find("hl=en"), std::string::npos);
    EXPECT_NE(opened[0].find("gl=US"), std::string::npos);
}
