/*
 * Plays levels with the ad service running and checks which interstitial is on screen and which
 * banners belong to the level after entering, pausing, showing a result or pressing a button. A
 * level is entered with an interstitial already loaded, and entering uses it up, so tests that
 * look at a later ad first wait until that one has gone and the next is ready. The desktop tests
 * use the fixtures as they are. The phone tests run the same helpers on a copy of the fixtures
 * whose settings name another device.
 */
#include "LevelInterfaceFixture.h"
#include "game/services/AdsManager.h"
#include "platform/core/Format.h"
#include "platform/services/AdPlacement.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The ads of a level: the interstitial on entering and the banner while playing, the pause's
// interstitial on phones only, and the interstitials of the result panels' buttons.
namespace {

using Banners = std::vector<rd::AdMediation::ShownBanner>;

class LevelAdsTest : public LevelInterfaceFixture {
protected:
    static rd::AdMediation& ads() { return rd::ServicesSystem::ads(); }

    // As the start-up scenes leave it: the service exists and an interstitial is on hand.
    void enterWithAds(Choice choice) {
        ads().initialise("", true, true, rd::AdMediation::Store::GooglePlay);
        ads().closeShowingAd(); // one that an earlier level showed
        // Asks again each frame until an ad has loaded. The limit of 500 frames makes a load that
        // never succeeds end in the failure below instead of an endless loop.
        for (int i = 0; i < 500 && !ads().isInterstitialAvailable(rd::AdPlacement::OnPause); ++i) {
            ads().requestInterstitialLoad();
            frames(1, kStep);
        }
        ASSERT_TRUE(ads().isInterstitialAvailable(rd::AdPlacement::OnPause));
        // Comes last, because the interstitial of a level's start has to be on hand when the level
        // begins.
        enter(choice);
    }
    // Lets the entering interstitial run out and the next one load.
    void nextInterstitialOnHand() {
        runFor(rd::ServicesSystem::settings().adTimings.interstitialSeconds + 2.1);
        ASSERT_FALSE(ads().showingAd());
        ASSERT_TRUE(ads().isInterstitialAvailable(rd::AdPlacement::OnPause));
    }
    static std::optional<std::string> interstitialShowing() {
        const auto& showing = ads().showingAd();
        // Another kind of ad on screen counts as no interstitial.
        if (!showing || showing->kind != rd::AdMediation::AdKind::Interstitial) return std::nullopt;
        return showing->placement;
    }
    // The banners of this level's presenter (an earlier level's presenter may have left its own).
    static Banners levelBanners() {
        Banners shown;
        for (const auto& banner : ads().shownBanners())
            if (banner.view == AdsManager::Instance->bannerView) shown.push_back(banner);
        return shown;
    }
    // A list of exactly one, so comparing with it also rules out a second banner in the same view.
    // The banner of the level uses the placement named for the selection scene.
    static Banners gameplayBanner() {
        return {{AdsManager::Instance->bannerView, std::string(rd::AdPlacement::SelectionScene)}};
    }
};

TEST_F(LevelAdsTest, EnteringALevelShowsThePauseInterstitialAndTheGameplayBanner) {
    enterWithAds({});
    EXPECT_EQ(interstitialShowing(), std::string(rd::AdPlacement::OnPause));
    EXPECT_EQ(levelBanners(), gameplayBanner());
}

TEST_F(LevelAdsTest, OnTheDesktopAPauseShowsNoInterstitialAndResumeKeepsTheBanner) {
    enterWithAds({});
    // The entering ad has the same placement as the pause ad. Unless it is gone first, it would
    // still be showing here and look like an ad of the pause.
    nextInterstitialOnHand();
    ui().Pause();
    frames(1, kStep);
    EXPECT_EQ(interstitialShowing(), std::nullopt);
    EXPECT_EQ(levelBanners(), gameplayBanner());
    ui().Resume();
    EXPECT_EQ(levelBanners(), gameplayBanner());
}

TEST_F(LevelAdsTest, AShownResultHidesTheBanner) {
    enterWithAds({});
    run().startRoutine(ui().GameOverUI(true, 0));
    frames(1, kStep);
    EXPECT_EQ(panelShown(), "win");
    EXPECT_TRUE(levelBanners().empty());
}

// An empty `interstitial` means that the button must show none, not that the case is left
// unchecked.
struct ButtonCase {
    const char* name;
    void (UIManager::*press)();
    std::optional<std::string> interstitial;
    bool bannerShown;
};

TEST_F(LevelAdsTest, EachButtonThatLeavesTheLevelHasItsOwnAd) {
    const ButtonCase cases[] = {
        {"next level", &UIManager::NextLevel, std::string(rd::AdPlacement::OnSuccess), true},
        {"restart after a loss", &UIManager::RestartFail, std::string(rd::AdPlacement::OnFailure), true},
        {"restart from the pause", &UIManager::Restart, std::nullopt, true},
        {"menu", &UIManager::Menu, std::nullopt, false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is entered anew for each button, since the button before has left it.
        enterWithAds({});
        nextInterstitialOnHand();
        (ui().*c.press)();
        // Read straight after the press, with no frame between, so the ad has to start with the
        // button and not with the scene that follows.
        EXPECT_EQ(interstitialShowing(), c.interstitial);
        EXPECT_EQ(!levelBanners().empty(), c.bannerShown);
        // The scene change has to finish before the next case enters a level, or it would still be
        // pending then.
        ASSERT_TRUE(framesUntil([] { return !rd::SceneManager::current().hasPendingSwitch(); },
                                "the scene that the button loads", kStep));
    }
}

// The same level on a phone: the settings name the device.
class PhoneLevelAdsTest : public LevelAdsTest, public ::testing::WithParamInterface<rd::DevicePlatform> {
protected:
    // Builds the engine itself in place of the base set-up, because the device is read from the
    // settings and these must be changed first. The shared fixtures are copied, so the other tests
    // keep the desktop settings.
    void SetUp() override {
        namespace fs = std::filesystem;
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        assets = fs::temp_directory_path() / rd::format("raildrive-phone-fixtures-{}", ::getpid());
        fs::remove_all(assets);
        fs::copy(RAILDRIVE_TEST_FIXTURES, assets, fs::copy_options::recursive);
        std::stringstream settings;
        settings << std::ifstream(assets / "settings.json").rdbuf();
        std::string text = settings.str();
        const std::string desktop = "\"platform\": \"Desktop\"";
        // The replacement depends on this exact text, spacing included. If the settings are laid
        // out differently, the test stops here and not on a wrong device.
        ASSERT_NE(text.find(desktop), std::string::npos);
        text.replace(text.find(desktop), desktop.size(),
                     rd::format("\"platform\": \"{}\"", rd::devicePlatformName(GetParam())));
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before the engine is made.
        std::ofstream(assets / "settings.json") << text;

        rd::Log::clearHistory();
        rd::EngineOptions options;
        options.assetsDir = assets;
        options.useDataDir = false;
        engine = std::make_unique<rd::Engine>(options);
        std::string error;
        ASSERT_TRUE(engine->scenes().readBuildList(error)) << error;
    }
    void TearDown() override {
        // The base tears down first, while the directory that the engine was given still exists.
        LevelAdsTest::TearDown();
        std::filesystem::remove_all(assets);
    }

    std::filesystem::path assets;
};

TEST_P(PhoneLevelAdsTest, APauseShowsThePauseInterstitialAndHidesTheBanner) {
    // Makes sure that the edited setting has reached the device; otherwise the desktop rules would
    // be tested under a phone's name.
    ASSERT_EQ(rd::ServicesSystem::device().platform(), GetParam());
    enterWithAds({});
    nextInterstitialOnHand();
    ui().Pause();
    EXPECT_EQ(interstitialShowing(), std::string(rd::AdPlacement::OnPause));
    EXPECT_TRUE(levelBanners().empty());
    ui().Resume();
    // Pausing hid the banner on a phone, so Resume has to bring it back, where on the desktop it
    // never went away.
    EXPECT_EQ(levelBanners(), gameplayBanner());
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneLevelAdsTest,
                         ::testing::Values(rd::DevicePlatform::Android, rd::DevicePlatform::IPhone),
                         [](const auto& info) { return std::string(rd::devicePlatformName(info.param)); });

} // namespace
